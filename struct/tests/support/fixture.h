// Test fixture of the structogram model: a freshly started memory objects library, a locked
// document pool with a root refinement, trees built from their compact shape, and the tree and
// pool invariants checked after every test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memobj/memobj.h"
#include "struct/model/dump.h"
#include "struct/model/model.h"
#include "struct/tests/support/shape.h"

// The tests speak the editor's names unqualified.
using namespace sg;

inline ::testing::AssertionResult TreeSound(StructElement* root, const StructureClipboard& clipboard) {
  char text[256];
  if (int rc = CheckTree(root, text, sizeof text))
    return ::testing::AssertionFailure() << "tree check " << rc << ": " << text;
  if (int rc = CheckClipboard(clipboard, text, sizeof text))
    return ::testing::AssertionFailure() << "clipboard check " << rc << ": " << text;
  for (uint16_t p = 0; p < 512; ++p)
    if (int rc = MEMOBJ_CHECK_POOL(p, text, sizeof text))
      return ::testing::AssertionFailure() << "pool " << p << " check " << rc << ": " << text;
  return ::testing::AssertionSuccess();
}


class ModelTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Replaces the root's list by the given shape.
  void Build(const std::string& shape);
  std::string Shape() const { return TreeShape(root->child.addr); }
  // The element at a path of 0-based list positions from the root's list ("1.0.2").
  StructElement* At(const std::string& path) const;

  // What the operations told the test through its hooks.
  std::vector<int> shown;
  std::vector<StructElement*> refinements;
  std::vector<uint32_t> deleted;
  ModelHooks hooks{this,
                   [](void* t, int number) { static_cast<ModelTest*>(t)->shown.push_back(number); },
                   [](void* t, StructElement* r) { static_cast<ModelTest*>(t)->refinements.push_back(r); },
                   [](void* t, StructElement* e) { static_cast<ModelTest*>(t)->deleted.push_back(e->handle); }};

  uint16_t pool = 0;
  StructElement* root = nullptr;
  StructureClipboard clipboard;
};

// Test fixture of the structogram model: a freshly started memory objects library, a locked
// document pool with a root refinement, trees built from their compact shape, and the tree and
// pool invariants checked after every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "memobj/memobj.h"
#include "struct/model/dump.h"
#include "struct/model/model.h"
#include "struct/tests/support/shape.h"

inline ::testing::AssertionResult TreeSound(StructElement* root) {
  char text[256];
  if (int rc = CheckTree(root, text, sizeof text))
    return ::testing::AssertionFailure() << "tree check " << rc << ": " << text;
  if (int rc = CheckClipboard(text, sizeof text))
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

  uint16_t pool = 0;
  StructElement* root = nullptr;
};

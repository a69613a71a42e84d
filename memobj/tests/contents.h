// A pool filled with known contents (linked nodes, text nodes, fragments of every class, packed
// ones among them) and the check that every record still holds them: used by the swap and fault
// tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "memobj/tests/fixture.h"

struct PoolContents {
  struct Rec {
    uint32_t handle;
    uint32_t frag;
    uint32_t fragSize;
    uint8_t seed;
  };
  std::vector<Rec> nodes, texts, frags;

  static void Fill(uint8_t* p, uint32_t n, uint8_t seed) {
    for (uint32_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(seed + i * 7);
  }
  static bool Same(const uint8_t* p, uint32_t n, uint8_t seed) {
    for (uint32_t i = 0; i < n; ++i)
      if (p[i] != static_cast<uint8_t>(seed + i * 7)) return false;
    return true;
  }
  // Fragment data: the bytes and the zero behind them.
  static bool Holds(const uint8_t* p, uint32_t n, uint8_t seed) { return Same(p, n, seed) && p[n] == 0; }

  // Builds count nodes and text nodes in the current pool, each with a fragment, linked to their
  // neighbours, plus free fragments of every size class.
  void Build(int count) {
    static const uint32_t kSizes[] = {5, 60, 200, 900, 3000, 4062, 9000, 30000};
    for (int i = 0; i < count; ++i) {
      auto* n = static_cast<mo::Node*>(CREATE_NODE());
      uint8_t seed = static_cast<uint8_t>(i * 13 + 1);
      uint32_t size = kSizes[i % 8] / 8 + 1;
      // Every other node's data is packed, as a document just read has it.
      n->fragAddr = i % 2 ? MEMOBJ_CREATE_PACKED_FRAGMENT(&n->fragHandle, size)
                          : CREATE_FRAGMENT(&n->fragHandle, size);
      Fill(static_cast<uint8_t*>(n->fragAddr), size, seed);
      Fill(n->owner1, sizeof n->owner1, seed);
      nodes.push_back({n->handle, n->fragHandle, size, seed});
      auto* t = static_cast<mo::TextNode*>(CREATE_TEXT_NODE());
      uint32_t tsize = kSizes[(i + 3) % 8];
      t->fragAddr = CREATE_FRAGMENT(&t->fragHandle, tsize);
      Fill(static_cast<uint8_t*>(t->fragAddr), tsize, seed);
      Fill(t->owner1, sizeof t->owner1, seed);
      texts.push_back({t->handle, t->fragHandle, tsize, seed});
      uint32_t f;
      uint32_t fsize = kSizes[(i + 5) % 8];
      Fill(static_cast<uint8_t*>(CREATE_FRAGMENT(&f, fsize)), fsize, seed);
      frags.push_back({0, f, fsize, seed});
    }
    // Links: node i -> i+1 (link 3), i-1 (link 4), first (link 2); text nodes likewise.
    for (size_t i = 0; i < nodes.size(); ++i) {
      auto* n = static_cast<mo::Node*>(GET_NODE_ADDRESS(nodes[i].handle));
      uint32_t next = i + 1 < nodes.size() ? nodes[i + 1].handle : 0;
      uint32_t prev = i ? nodes[i - 1].handle : 0;
      n->link[1] = {GET_NODE_ADDRESS(nodes[0].handle), nodes[0].handle};
      n->link[2] = {GET_NODE_ADDRESS(next), next};
      n->link[3] = {GET_NODE_ADDRESS(prev), prev};
      CHANGE_NODE(n->handle);
      auto* t = static_cast<mo::TextNode*>(GET_TEXT_NODE_ADDRESS(texts[i].handle));
      uint32_t tnext = i + 1 < texts.size() ? texts[i + 1].handle : 0;
      t->link[0] = {GET_TEXT_NODE_ADDRESS(tnext), tnext};
      CHANGE_TEXT_NODE(t->handle);
    }
  }

  // Spoils every cached address so that only a refresh can make them right again.
  void SpoilCachedAddresses() {
    for (const Rec& r : nodes) {
      auto* n = static_cast<mo::Node*>(GET_NODE_ADDRESS(r.handle));
      // No record lies 8 bytes into the range of pages: inside the first page header.
      for (mo::NodeLink& l : n->link) l.addr = reinterpret_cast<void*>(MEMOBJ_SPACE_BASE + 8);
      n->fragAddr = reinterpret_cast<void*>(0x10);
      CHANGE_NODE(r.handle);
    }
    for (const Rec& r : texts) {
      auto* t = static_cast<mo::TextNode*>(GET_TEXT_NODE_ADDRESS(r.handle));
      for (mo::Link& l : t->link) l.addr = reinterpret_cast<void*>(0x10);
      t->fragAddr = reinterpret_cast<void*>(0x10);
      CHANGE_TEXT_NODE(r.handle);
    }
  }

  // Every record holds its contents and every cached address equals what its handle resolves to.
  ::testing::AssertionResult Intact() const {
    for (const Rec& r : nodes) {
      auto* n = static_cast<mo::Node*>(GET_NODE_ADDRESS(r.handle));
      if (!n || n->handle != r.handle) return ::testing::AssertionFailure() << "node " << r.handle;
      if (!Same(n->owner1, sizeof n->owner1, r.seed))
        return ::testing::AssertionFailure() << "node data " << r.handle;
      if (n->fragAddr != GET_FRAG_ADDRESS(r.frag) ||
          !Holds(static_cast<uint8_t*>(n->fragAddr), r.fragSize, r.seed))
        return ::testing::AssertionFailure() << "node fragment " << r.handle;
      for (const mo::NodeLink& l : n->link)
        if (l.addr != GET_NODE_ADDRESS(l.handle))
          return ::testing::AssertionFailure() << "node link " << r.handle;
    }
    for (const Rec& r : texts) {
      auto* t = static_cast<mo::TextNode*>(GET_TEXT_NODE_ADDRESS(r.handle));
      if (!t || t->handle != r.handle || !Same(t->owner1, sizeof t->owner1, r.seed))
        return ::testing::AssertionFailure() << "text " << r.handle;
      if (t->fragAddr != GET_FRAG_ADDRESS(r.frag) ||
          !Holds(static_cast<uint8_t*>(t->fragAddr), r.fragSize, r.seed))
        return ::testing::AssertionFailure() << "text fragment " << r.handle;
      for (const mo::Link& l : t->link)
        if (l.addr != GET_TEXT_NODE_ADDRESS(l.handle))
          return ::testing::AssertionFailure() << "text link " << r.handle;
    }
    for (const Rec& r : frags) {
      auto* p = static_cast<uint8_t*>(GET_FRAG_ADDRESS(r.frag));
      if (!p || !Holds(p, r.fragSize, r.seed))
        return ::testing::AssertionFailure() << "fragment " << r.frag;
    }
    return ::testing::AssertionSuccess();
  }
};

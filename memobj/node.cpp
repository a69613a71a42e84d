// Nodes and text nodes: fixed-size records with their own handle, one fragment, general-
// allocator blocks released with them, and links whose cached addresses are rebuilt from their
// handles after a pool was read back.
#include "memobj/memobj.h"
#include "memobj/state.h"

namespace mo {
namespace {

// Keeps nodes and text nodes in the pages of a pool, with one set of helpers serving both chains.
// Plain exported functions pass g.cur as the last pool operation left it, while the G_ functions
// first open a Pool0Scope and so work on pool 0. A record is found by resolving its handle to a
// page and a record number. Cached addresses inside records are derived data, rebuilt when a pool
// becomes usable again, and blocks owned by records are freed separately because they lie in
// another pool.
void* create_record(const PoolRef& p, Chain c) {
  if (!pool_ready(p)) return nullptr;
  PageHeader* pg;
  uint16_t rec;
  uint8_t* r = take_record(p, c, 0, &pg, &rec);
  if (!r) return nullptr;
  // Node and TextNode both begin with their handle, so one store serves either kind, and the
  // caller learns the handle from there.
  store32(r, handle_of(c, pg, rec));
  return r;
}

void delete_record(const PoolRef& p, Chain c, uint32_t handle) {
  uint16_t rec;
  PageHeader* pg = page_of_handle(p, c, handle, &rec);
  if (!pg) return;
  bump(pg->modified);
  uint8_t* r = record_at(pg, c, rec);
  // Deleting a handle whose record is already free ends here, so its fragment and blocks are not
  // released twice.
  if (record_is_free(r)) return;
  if (c == kNodes) {
    auto* n = reinterpret_cast<Node*>(r);
    // The fragment lies in the same pool as the node, whereas the block comes from the general
    // allocator.
    frag_delete(p, n->fragHandle);
    XFREE(n->block);
  } else {
    auto* t = reinterpret_cast<TextNode*>(r);
    frag_delete(p, t->fragHandle);
    XFREE(t->block1);
    XFREE(t->block2);
  }
  // The record goes last, because its fields name the fragment and blocks that have to go first.
  release_record(p, c, pg, rec, true);
}

// Callers change records through plain addresses, which the library cannot notice; this call
// counts the change on the record's page.
void change_record(const PoolRef& p, Chain c, uint32_t handle) {
  uint16_t rec;
  if (PageHeader* pg = page_of_handle(p, c, handle, &rec)) bump(pg->modified);
}

void* record_address(const PoolRef& p, Chain c, uint32_t handle) {
  uint16_t rec;
  PageHeader* pg = page_of_handle(p, c, handle, &rec);
  return pg ? record_at(pg, c, rec) : nullptr;
}

}  // namespace

// Handles survive a write-out but addresses do not, so each live record gets its links and
// fragment address looked up again. LOCK_MEM calls this once g.cur names the pool.
void refresh_cached_addresses(const PoolRef& p) {
  if (!pool_ready(p) || p.number == 0) return;
  for (PageHeader* pg = p.h->chains[kNodes].first; pg; pg = pg->next) {
    // Record numbers start at 1. A page has 4056 usable bytes, so with 88-byte nodes the loop runs
    // from 1 to 46.
    for (uint16_t r = 1; r <= p.h->chains[kNodes].recordsPerPage; ++r) {
      uint8_t* rec = record_at(pg, kNodes, r);
      if (record_is_free(rec)) continue;
      auto* n = reinterpret_cast<Node*>(rec);
      // A link whose handle resolves to no page gets a null address.
      for (NodeLink& l : n->link) l.addr = record_address(p, kNodes, l.handle);
      n->fragAddr = frag_address(p, n->fragHandle);
    }
    pg->modified = 1;
  }
  for (PageHeader* pg = p.h->chains[kTextNodes].first; pg; pg = pg->next) {
    for (uint16_t r = 1; r <= p.h->chains[kTextNodes].recordsPerPage; ++r) {
      uint8_t* rec = record_at(pg, kTextNodes, r);
      if (record_is_free(rec)) continue;
      auto* t = reinterpret_cast<TextNode*>(rec);
      for (Link& l : t->link) l.addr = record_address(p, kTextNodes, l.handle);
      t->fragAddr = frag_address(p, t->fragHandle);
    }
    pg->modified = 1;
  }
}

// DEL_MEM calls this while the pool's pages can still be read. The records are not marked free and
// keep their old pointers, so the pool must be dropped afterwards and not used again.
void release_owned_blocks(const PoolRef& p) {
  if (!pool_ready(p) || p.number == 0) return;
  for (PageHeader* pg = p.h->chains[kNodes].first; pg; pg = pg->next)
    for (uint16_t r = 1; r <= p.h->chains[kNodes].recordsPerPage; ++r) {
      uint8_t* rec = record_at(pg, kNodes, r);
      if (!record_is_free(rec)) XFREE(reinterpret_cast<Node*>(rec)->block);
    }
  for (PageHeader* pg = p.h->chains[kTextNodes].first; pg; pg = pg->next)
    for (uint16_t r = 1; r <= p.h->chains[kTextNodes].recordsPerPage; ++r) {
      uint8_t* rec = record_at(pg, kTextNodes, r);
      if (record_is_free(rec)) continue;
      XFREE(reinterpret_cast<TextNode*>(rec)->block1);
      XFREE(reinterpret_cast<TextNode*>(rec)->block2);
    }
}

}  // namespace mo

using namespace mo;

extern "C" {

void* CREATE_NODE(void) {
  ensure_started();
  return create_record(g.cur, kNodes);
}
void DELETE_NODE(uint32_t handle) {
  ensure_started();
  if (pool_ready(g.cur)) delete_record(g.cur, kNodes, handle);
}
void CHANGE_NODE(uint32_t handle) {
  ensure_started();
  if (pool_ready(g.cur)) change_record(g.cur, kNodes, handle);
}
// The address holds only while the pool stays in memory; after a write-out it has to be asked for
// again by handle.
void* GET_NODE_ADDRESS(uint32_t handle) {
  ensure_started();
  return pool_ready(g.cur) ? record_address(g.cur, kNodes, handle) : nullptr;
}

void* CREATE_TEXT_NODE(void) {
  ensure_started();
  return create_record(g.cur, kTextNodes);
}
void DELETE_TEXT_NODE(uint32_t handle) {
  ensure_started();
  if (pool_ready(g.cur)) delete_record(g.cur, kTextNodes, handle);
}
void CHANGE_TEXT_NODE(uint32_t handle) {
  ensure_started();
  if (pool_ready(g.cur)) change_record(g.cur, kTextNodes, handle);
}
void* GET_TEXT_NODE_ADDRESS(uint32_t handle) {
  ensure_started();
  return pool_ready(g.cur) ? record_address(g.cur, kTextNodes, handle) : nullptr;
}

void* G_CREATE_NODE(void) {
  ensure_started();
  Pool0Scope scope;
  return create_record(g.cur, kNodes);
}
void G_DELETE_NODE(uint32_t handle) {
  ensure_started();
  Pool0Scope scope;
  // The scope comes first, so both the test and the deletion see pool 0 and not the caller's pool.
  if (pool_ready(g.cur)) delete_record(g.cur, kNodes, handle);
}
void G_CHANGE_NODE(uint32_t handle) {
  ensure_started();
  Pool0Scope scope;
  if (pool_ready(g.cur)) change_record(g.cur, kNodes, handle);
}
void* G_GET_NODE_ADDRESS(uint32_t handle) {
  ensure_started();
  Pool0Scope scope;
  return pool_ready(g.cur) ? record_address(g.cur, kNodes, handle) : nullptr;
}
void* G_CREATE_TEXT_NODE(void) {
  ensure_started();
  Pool0Scope scope;
  return create_record(g.cur, kTextNodes);
}
void G_DELETE_TEXT_NODE(uint32_t handle) {
  ensure_started();
  Pool0Scope scope;
  if (pool_ready(g.cur)) delete_record(g.cur, kTextNodes, handle);
}
void G_CHANGE_TEXT_NODE(uint32_t handle) {
  ensure_started();
  Pool0Scope scope;
  if (pool_ready(g.cur)) change_record(g.cur, kTextNodes, handle);
}

}  // extern "C"

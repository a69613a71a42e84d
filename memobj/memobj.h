/* The memory objects library: pools of pages holding nodes, text nodes and fragments that are
 * named by stable 32-bit handles, written to swap files under low memory; the general allocator
 * of the whole system; the error word, the window-destruction hook and the 500 ms tick.
 *
 * Record operations work on the current pool (made current by LOCK_MEM); the G_ operations and
 * the general allocator work on pool 0 and leave the current pool as it was. */
#pragma once

#include <stdint.h>

#include "memobj/records.h"

namespace mo {
// The bits of the error word (GET_ERROR_CODE). A bit stays set until the word is read.
constexpr uint16_t kErrorSwapWrite = 0x01;   // a page could not be written to the swap file
constexpr uint16_t kErrorSwapCreate = 0x02;  // the swap file not created or opened for writing
constexpr uint16_t kErrorSwapRead = 0x04;    // reading back from the swap file failed
constexpr uint16_t kErrorSwapOpen = 0x08;    // the swap file not opened for reading
constexpr uint16_t kErrorNoMemory = 0x10;    // memory exhausted
// While a bit of the writing (reading) group stands, no write-out (read-back) is tried.
constexpr uint16_t kErrorsWriting = kErrorSwapWrite | kErrorSwapCreate;
constexpr uint16_t kErrorsReading = kErrorSwapRead | kErrorSwapOpen;
}  // namespace mo

// MEMOBJ_API: memobj/address.h, by way of records.h.

extern "C" {

/* Pools: numbers 1 to 511 are handed out; 0 is the library's own pool. */
MEMOBJ_API uint16_t CREATE_MEM(void);
MEMOBJ_API int LOCK_MEM(uint16_t pool);
MEMOBJ_API void UNLOCK_MEM(uint16_t pool);
MEMOBJ_API void DEL_MEM(uint16_t pool);

/* Nodes and text nodes. A new record's handle is in its first 32 bits. */
MEMOBJ_API void* CREATE_NODE(void);
MEMOBJ_API void DELETE_NODE(uint32_t handle);
MEMOBJ_API void CHANGE_NODE(uint32_t handle);
MEMOBJ_API void* GET_NODE_ADDRESS(uint32_t handle);
MEMOBJ_API void* CREATE_TEXT_NODE(void);
MEMOBJ_API void DELETE_TEXT_NODE(uint32_t handle);
MEMOBJ_API void CHANGE_TEXT_NODE(uint32_t handle);
MEMOBJ_API void* GET_TEXT_NODE_ADDRESS(uint32_t handle);
MEMOBJ_API void* G_CREATE_NODE(void);
MEMOBJ_API void G_DELETE_NODE(uint32_t handle);
MEMOBJ_API void G_CHANGE_NODE(uint32_t handle);
MEMOBJ_API void* G_GET_NODE_ADDRESS(uint32_t handle);
MEMOBJ_API void* G_CREATE_TEXT_NODE(void);
MEMOBJ_API void G_DELETE_TEXT_NODE(uint32_t handle);
MEMOBJ_API void G_CHANGE_TEXT_NODE(uint32_t handle);

/* Fragments. Sizes are the requested data sizes; a fragment holds at most
 * mo::kMaxFragmentData - 1 bytes. Larger requests are refused with null. */
MEMOBJ_API void* CREATE_FRAGMENT(uint32_t* handle, uint32_t size);
MEMOBJ_API void DELETE_FRAGMENT(uint32_t handle);
MEMOBJ_API void CHANGE_FRAGMENT(uint32_t handle);
MEMOBJ_API void* RESIZE_FRAGMENT(uint32_t handle, uint32_t size);
MEMOBJ_API void* GET_FRAG_ADDRESS(uint32_t handle);
MEMOBJ_API void* G_CREATE_FRAGMENT(uint32_t* handle, uint32_t size);
MEMOBJ_API void G_DELETE_FRAGMENT(uint32_t handle);
MEMOBJ_API void* G_RESIZE_FRAGMENT(uint32_t handle, uint32_t size);
MEMOBJ_API void* G_GET_FRAG_ADDRESS(uint32_t handle);

/* A fragment whose data is packed: it shares a block with other packed fragments of the pool,
 * back to back, so that many small texts cost their bytes and not their size classes. It is a
 * fragment like any other (its data is zero-filled, the byte behind it 0); resizing it moves its
 * data into a record of its own class. A size beyond a pack's room gets an ordinary fragment.
 * Meant for data made in bulk that rarely changes, such as the texts of a document just read. */
MEMOBJ_API void* MEMOBJ_CREATE_PACKED_FRAGMENT(uint32_t* handle, uint32_t size);

/* The general allocator: zero-filled, 8-byte aligned blocks of at most 65408 bytes in pool 0;
 * the four bytes in front of a block hold its fragment handle. */
MEMOBJ_API void* XMALLOC(uint32_t size);
MEMOBJ_API void XFREE(void* p);
MEMOBJ_API void* XREALLOC(void* p, uint32_t size);

/* Transactions: TRANSACTION_START sweeps the current pool (releases pages whose records are all
 * free) and closes the swap file; the other two change nothing. */
MEMOBJ_API void TRANSACTION_START(void);
MEMOBJ_API void TRANSACTION_END(void);
MEMOBJ_API void TRANSACTION_UNDO(void);

/* Error word: the mo::kError bits above. GET_ERROR_CODE returns the word and clears it. */
MEMOBJ_API uint16_t GET_ERROR_CODE(void);
MEMOBJ_API void MY_ASSERT(int ignored);

/* Library start and end. Start runs when the library is loaded (or at its first use in the
 * host build); end releases every pool's memory and stops the tick. Both return 1. */
MEMOBJ_API int LIBMAIN(void);
MEMOBJ_API int WEP(int ignored);

/* The tick: every 500 ms COMPILE_AST of the main program is called, and on every 20th tick
 * INTERVAL first. The targets are the main program's exports of those names unless a caller
 * names others. START_TIMER(1) starts the tick (Win32), START_TIMER(0) stops it; the result is
 * the timer identifier (0 when stopped). MEMOBJ_TICK runs one tick by hand. */
typedef intptr_t (*MemobjTickTarget)(void);
MEMOBJ_API void MEMOBJ_SET_TICK_TARGETS(MemobjTickTarget compileAst, MemobjTickTarget interval);
MEMOBJ_API uintptr_t START_TIMER(uint16_t flag);
MEMOBJ_API intptr_t MEMOBJ_TICK(void);

/* memobj.dll also exports its timer procedure MYTIMER and its hook procedure DOSHOOKPROC; their
 * Win32 signatures are in memobj/win32/timer.cpp and memobj/win32/hook.cpp.
 *
 * The window-destruction hook (Win32): posts (message, wparam, lparam) to window whenever any
 * window is destroyed. The handles are the platform's HWND and HHOOK. */
MEMOBJ_API void* SET_MY_HOOK(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

/* Low-memory test: -1 uses the platform's figures (the default), 0 never low, 1 always low. */
MEMOBJ_API void MEMOBJ_FORCE_LOW_MEMORY(int mode);
MEMOBJ_API int MEMOBJ_MEMORY_IS_LOW(void);

/* Checks every invariant of a pool's pages, chains, free lists and page table. Returns 0 when
 * all hold, otherwise a non-zero code and a description in text (when text is not null). */
MEMOBJ_API int MEMOBJ_CHECK_POOL(uint16_t pool, char* text, uint32_t textSize);

/* The slot size of a fragment's data record in the current pool (which names its size class:
 * 64, 256, 1000, or a block of whole pages less the page header; for a packed fragment the bytes
 * it holds in its pack); 0 without data. */
MEMOBJ_API uint32_t MEMOBJ_FRAG_SLOT(uint32_t handle);

/* Whether the pool's header is in memory (1) or the pool is written out or free (0). */
MEMOBJ_API int MEMOBJ_POOL_RESIDENT(uint16_t pool);

/* Whether the current pool refused the last page it was asked for because it has reached the
 * most pages a pool can hold (1), not because memory ran out (0). */
MEMOBJ_API int MEMOBJ_POOL_FULL(void);

/* The page-table entries a pool may hold from now on (its header counted), for every pool; 0
 * gives back the library's own limit, mo::kMaxTableEntries. Tests lower it to reach a full pool
 * without filling memory. */
MEMOBJ_API void MEMOBJ_SET_PAGE_LIMIT(uint32_t entries);
}

// The search steps of a text document: find and replace across documents asks the text editor
// for one step at a time (messages 1050 to 1053); each step scans at most one block of the text
// buffer and answers 1 (this block is done, go on), 2 (a hit) or 3 (done). A hit may span two
// blocks. What a hit looks like on the screen (the selection, the scrolling) is the editor's:
// this is the search over the bytes and the replacement of a hit.
//
// A regular expression (search/pattern.h) matches within one line: the line is gathered from
// its blocks into a buffer of the search's own, without its line feed, and is the subject that
// ^, $ and \b look at; its hits have their own lengths (an empty one too), and a replacement
// takes the hit's groups for $1 to $9. A line that needs more work than the step's bound stops
// the search (kTextStepStopped).
#pragma once

#include <cstdint>
#include <string>

#include "iface/appinterface.h"
#include "iface/char_class.h"
#include "search/pattern.h"
#include "text/buffer/textbuffer.h"

constexpr int kTextStepNext = 1;
constexpr int kTextStepHit = 2;
constexpr int kTextStepDone = 3;
constexpr int kTextStepStopped = wb::kSearchStepStopped;

struct TextSearch {
  TextBlockLink block{};    // the block being searched, null when unresolved
  int64_t at = 0;           // forward: the next start to test; backward: the next last byte
  uint32_t start = 0;       // the document offset where the search started
  int64_t lastHit = -1;     // document offset of the last hit, -1 for none
  bool wrapped = false;
  bool forward = true;
  bool wrap = false;
  bool wholeWords = false;
  uint32_t length = 0;      // of the search text
  int32_t delta = 0;        // replacement length - search length in replace mode, else 0
  char typed[256] = {};     // the search text, and with the case of A-Z and a-z swapped
  char other[256] = {};     // (the same text when the case matters)
  uint32_t hitLength = 0;   // bytes of the last hit
  int32_t lastDelta = 0;    // bytes the last replacement put in minus the bytes of its hit
  bool regex = false;
  rx::Pattern pattern;      // the search text compiled
  rx::Match match;          // the last hit's, within line
  std::string line;         // the line last gathered (without its line feed) and its offset
  int64_t lineStart = -1;
};

// Sets the search up from the cursor's document offset and the request (1050's start); an
// empty document or a regular expression that does not compile gives no search (false: the
// answer is 3; the workbench refuses such an expression before it asks).
bool TextSearchStart(const TextBuffer* doc, TextSearch* s, const wb::SearchRequest* request,
                     uint32_t cursor);
// One step; separators decide whole words. On 2 the hit is at s->lastHit, s->hitLength bytes.
// The steps go on over a run of edits in place (textbuffer.h), carrying the offsets along.
int TextSearchStep(TextBuffer* doc, TextSearch* s, const CharClass& separators);

// The replacement of bytes [offset, offset + removed) by n bytes, as the editor makes a change
// (through its undo): the answer is a live block at or before the change whose offset holds,
// from which the search finds its place again; null when it could not (memory).
struct TextReplacer {
  void* context;
  TextBlock* (*replace)(void* context, TextBuffer* doc, uint32_t offset, uint32_t removed,
                        const char* bytes, uint32_t n);
};
// Replaces the last hit; false when there is none or the replacement failed (then nothing moved).
bool TextSearchReplaceHit(TextBuffer* doc, TextSearch* s, const char* replacement,
                          const TextReplacer& replacer);
// 1051: replaces the last hit (a replacement that fails is skipped), then one step.
int TextSearchReplace(TextBuffer* doc, TextSearch* s, const char* replacement,
                      const TextReplacer& replacer, const CharClass& separators);
// The replacers that edit the buffer directly, without undo: with InsertBytes and DeleteBytes
// (the upkeep after each), or in place (a run that SettleEdits closes).
TextReplacer PlainTextReplacer();
TextReplacer InPlaceTextReplacer();

// The readers of the two older structogram formats, behind OpenDocument: the reading state of
// one import (the file behind a buffer, the progress bar, the way back with an error code),
// the parts both formats share, and the shape every imported tree is given before the model's
// checker decides whether the file was sound.
#pragma once

#include <cstdint>

#include "platform/files.h"
#include "iface/element.h"

namespace sg::import {

// Thrown back to OpenDocument on every read and allocation failure.
struct Failure {
  int code;  // kOpenNoMemory or kOpenFileError
};
[[noreturn]] void NoMemory();
[[noreturn]] void Malformed();

// Lists nested deeper than this make a file malformed: every later walk of the tree (layout,
// writing, deleting) descends them.
constexpr uint32_t kMaxDepth = 1000;

// The file of one import, read through the platform's seam. Every read that cannot be
// completed (end of file, read error) is a malformed file.
class File {
 public:
  explicit File(const char* name);  // Malformed() when it cannot be opened

  uint8_t Byte();
  uint16_t Word();  // 16 bits, low byte first
  void Read(void* to, uint32_t n);
  void Skip(uint32_t n);
  void Seek(uint64_t offset);
  uint64_t Position() const { return base_ + pos_; }
  uint64_t Size() const { return size_; }

 private:
  void Fill();

  plat::OwnedFile f_;
  uint64_t size_ = 0;
  uint64_t base_ = 0;  // file offset of buf_[0]
  uint32_t pos_ = 0, len_ = 0;
  char buf_[4096];
};

// A new element of the kind, linked behind previous (or as parent's first child).
StructElement* Append(char kind, StructElement* parent, StructElement* previous);
// Gives e a fragment of length bytes and reads them into it; a text longer than an element
// can hold makes the file malformed.
void ReadText(File& f, StructElement* e, uint32_t length);
// An if whose condition holds "#if" outside comments, strings and characters becomes a
// conditional compilation.
void TestConditional(StructElement* e);
// Deletes an element that has no list any more (nothing refers to it).
void Drop(StructElement* e);

// Completes the tree below root as the model requires (an empty body or branch holds one empty
// text), converts every text from the OEM to the Windows character set and lets the model's
// checker judge the result: Malformed() when it fails.
void Finish(StructElement* root);

// Read the file's elements into root's (empty) list; Failure on every error.
void ReadFormatA(const char* name, StructElement* root);
void ReadFormatB(const char* name, uint32_t dataStart, StructElement* root);

}  // namespace sg::import

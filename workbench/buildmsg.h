// The build messages: the lines of a build's output that a message filter recognised, in the
// order they arrived, with the selection that Next and Previous message move and a double
// click in the build window chooses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "filters/loader.h"

namespace wb {

struct BuildMessage {
  std::string file;         // full path
  std::string position;     // the filter's position text ("12" or "12,5")
  std::string application;  // section name of the application that shows the file
  std::string text;         // shown in the information bar
  int32_t firstLine;        // the output line (1 for the first line of output)
  int32_t lastLine;         // firstLine minus the filter's line offset
};

// The file a message names, against the build's working directory w (as the parameter file
// carries it): a name with a drive, or any name when w is empty, stays; a name beginning with a
// backslash gets w's drive; any other name is put behind w.
std::string resolve_message_file(const std::string& name, const std::string& w);

class MessageList {
 public:
  // Starts a new build: no messages, none selected.
  void clear();
  // Offers line (output line number) to the filters; a recognised line becomes a message, whose
  // file is resolved against workdir and then made a full path by fullPath (may be null). True
  // when it became one; the first message of a build is selected.
  bool process_line(const filters::LoadedFilter* list, size_t count, const char* line,
                    int32_t number, const std::string& workdir,
                    std::string (*fullPath)(const std::string&));
  // Next and previous message (wrapping at both ends); null without messages.
  const BuildMessage* next();
  const BuildMessage* previous();
  // The message of output line b (a double click): the first message whose first line is not
  // below b, when b lies between its first and last line; it becomes selected. Null otherwise.
  const BuildMessage* choose_line(int32_t b);
  const BuildMessage* selected() const { return selected_ < 0 ? nullptr : &messages_[size_t(selected_)]; }
  size_t size() const { return messages_.size(); }
  const BuildMessage& operator[](size_t i) const { return messages_[i]; }

 private:
  std::vector<BuildMessage> messages_;
  long selected_ = -1;
};

}  // namespace wb

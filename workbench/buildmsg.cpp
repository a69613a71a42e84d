// The build messages (buildmsg.h).
#include "workbench/buildmsg.h"

namespace wb {

std::string resolve_message_file(const std::string& name, const std::string& w) {
  if ((name.size() > 1 && name[1] == ':') || w.empty()) return name;
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) {
    if (w.size() > 1 && w[1] == ':') return w.substr(0, 2) + name;
    return name;
  }
  return w + (w.back() == '\\' ? "" : "\\") + name;
}

void MessageList::clear() {
  messages_.clear();
  selected_ = -1;
}

bool MessageList::process_line(const filters::LoadedFilter* list, size_t count, const char* line,
                               int32_t number, const std::string& workdir,
                               std::string (*fullPath)(const std::string&)) {
  if (!count) return false;
  filters::FilterResult r;
  if (filters::offer_line(list, count, line, &r) < 0) return false;
  std::string file = resolve_message_file(r.file, workdir);
  if (fullPath) file = fullPath(file);
  messages_.push_back(BuildMessage{file, r.position, r.application, r.message, number,
                                   number - int32_t(r.line_offset)});
  if (messages_.size() == 1) selected_ = 0;
  return true;
}

// The pointer goes into messages_, so a later process_line or clear may invalidate it.
const BuildMessage* MessageList::next() {
  if (messages_.empty()) return nullptr;
  selected_ = selected_ >= 0 && size_t(selected_) + 1 < messages_.size() ? selected_ + 1 : 0;
  return selected();
}

const BuildMessage* MessageList::previous() {
  if (messages_.empty()) return nullptr;
  selected_ = selected_ > 0 ? selected_ - 1 : long(messages_.size()) - 1;
  return selected();
}

const BuildMessage* MessageList::choose_line(int32_t b) {
  // Relies on messages in ascending output order: the first one ending at or after b decides
  // alone. With messages at 5 and at 8 to 10, 9 picks the second, while 7 gives null and leaves
  // the selection as it was.
  for (size_t i = 0; i < messages_.size(); ++i) {
    const BuildMessage& m = messages_[i];
    if (m.firstLine < b) continue;
    // The message covers the lines from lastLine (the filter's line offset before it) to firstLine.
    if (b < m.lastLine || b > m.firstLine) return nullptr;
    selected_ = long(i);
    return &m;
  }
  return nullptr;
}

}  // namespace wb

// Windows build: langc.dll asks the main program, so the test program exports the
// workbench's yes/no service and a user name.
#include "langc/tests/roundtrip_support.h"

namespace rt {
int AnswerQuestion(const char* text);
void InstallAnswers() {}
}  // namespace rt

extern "C" {
__declspec(dllexport) int YES_NO_DLG(const char* text) { return rt::AnswerQuestion(text); }
__declspec(dllexport) const char* VELMARIN_USER_NAME() { return "tester"; }
}

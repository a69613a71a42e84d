// The test's answers reach the reader through the platform registration.
#include "langc/tests/roundtrip_support.h"
#include "platform/ui.h"

namespace rt {
int AnswerQuestion(const char* text, int defaultAnswer);
const char* TestUser() { return "tester"; }
void InstallAnswers() {
  plat::UiHandlers h{};
  h.yesNoDefault = AnswerQuestion;
  h.userName = TestUser;
  plat::ui_register(&h);
}
}  // namespace rt

// Tests of the answers of PRGLANGINTERFACE that hand out texts, menus, lists and the option
// block, in both builds: the Windows build answers from the resources of langc.dll, which must
// hold the very texts of the tables they are made from.
#include <cstring>

#include "langc/tests/handles.h"
#include "langc/tests/interface_fixture.h"
#include "langc/texts.h"

namespace {

std::string Text(int number) {
  char buffer[256];
  int n = langreq::ModuleText(PRGLANGINTERFACE, number, buffer);
  // The answer must be the length without the terminating zero. For a number without text this
  // also demands that the buffer is terminated, since it is not filled beforehand.
  EXPECT_EQ(static_cast<size_t>(n), std::strlen(buffer));
  return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace

TEST_F(InterfaceTest, ModuleTextsAreTheGermanTexts) {
  // The umlauts are single bytes written as hex escapes. In text 602 the literal is split after
  // \xf6, because the following "c" would otherwise be read as a further hex digit. The numbers
  // 502 and 700 have no text and must give an empty one.
  struct Case {
    int number;
    const char* text;
  } cases[] = {
      {501, "Einf\xfcgenStrukturBlock|F\xfcgt einen Block ein."},
      {504, "Einf\xfcgenStrukturIfdef|F\xfcgt eine Struktur f\xfcr bedingte Kompilierung ein."},
      {513, "Einf\xfcgenStrukturText|F\xfcgt einen Text-Block ein."},
      {514, "Einf\xfcgenStrukturKommentar|F\xfcgt eine Kommentar-Struktur ein."},
      {515, "Velmarin C-Struktogramm"},
      {516, "Velmarin Struktogramm f\xfcr C-Quellen (*.c,*.h)|*.c,*.h|"},
      {601, " \n"},
      {602, "Sie haben die Restrukturierungsoption gew\xe4hlt.\nBeachten Sie, dass dabei\n"
            "Programmtextformatierungen verloren gehen k\xf6nnen.\n\nFerner sollte der "
            "Quelltext kompilierbar sein.\n\nM\xf6" "chten Sie den Quelltext restrukturieren?"},
      {502, ""},
      {700, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.number), c.text) << c.number;
  // Every text of the module's table, as the build answers it.
  for (int number = 500; number < 700; ++number) {
    const char* expected = langc::TextOfNumber(number);
    EXPECT_EQ(Text(number), expected ? expected : "") << number;
  }
}

TEST_F(InterfaceTest, SeparatorSetsFitTheCallersBuffer) {
  // These are 35 characters, the last being \x03. A buffer of 35 bytes therefore loses just that
  // one to the terminating zero.
  const char tokens[] = " \n,;:.\t':+-*~'\\?=)(/&%$!^<>|[]{}@\"\x03";
  char buffer[64];
  // Filling the buffer with 'x' makes a missing terminator show up as extra characters in the
  // comparisons.
  std::memset(buffer, 'x', sizeof buffer);
  // The text editor asks with 35 bytes: the 34 first characters and a zero.
  EXPECT_EQ(langreq::TokenSeparators(PRGLANGINTERFACE, buffer, 35), 34);
  EXPECT_EQ(std::string(buffer), std::string(tokens, 34));
  EXPECT_EQ(langreq::TokenSeparators(PRGLANGINTERFACE, buffer, sizeof buffer), 35);
  EXPECT_EQ(std::string(buffer), std::string(tokens, 35));
  EXPECT_EQ(langreq::BlankSeparators(PRGLANGINTERFACE, buffer, 5), 2);
  EXPECT_EQ(std::string(buffer), " \n");
  // Two bytes hold one character and the zero, so the set is cut after the blank.
  EXPECT_EQ(langreq::BlankSeparators(PRGLANGINTERFACE, buffer, 2), 1);
  EXPECT_EQ(std::string(buffer), " ");
  // A null buffer is answered with 0 characters.
  EXPECT_EQ(langreq::TokenSeparators(PRGLANGINTERFACE, nullptr, 35), 0);
}

TEST_F(InterfaceTest, TheFilterTextIsCopiedAndTheAnswerIsZero) {
  char buffer[256];
  std::memset(buffer, 'x', sizeof buffer);
  // The caller can't learn the length from the answer, unlike with the module texts; the text is
  // the one that number 516 gives.
  EXPECT_EQ(PRGLANGINTERFACE(nullptr, LANGC_REQ_FILTER, 0, reinterpret_cast<intptr_t>(buffer)), 0);
  EXPECT_STREQ(buffer, "Velmarin Struktogramm f\xfcr C-Quellen (*.c,*.h)|*.c,*.h|");
}

TEST_F(InterfaceTest, TheCommandListNamesTheInsertCommandsInItsOrder) {
  LangcCommandEntry* list = langreq::InsertCommands(PRGLANGINTERFACE);
  ASSERT_NE(list, nullptr);
  // This order is neither that of the numbers nor that of the insert menu, so a change to one of
  // them must not be carried over to the others.
  const uint16_t order[] = {513, 501, 508, 506, 507, 503, 511, 512, 514, 509, 504, 505, 510};
  for (size_t i = 0; i < 13; ++i) {
    EXPECT_EQ(list[i].command, order[i]);
    std::string text = langc::TextOfNumber(order[i]);
    // The name is the part of the module text before the '|'; what follows it is the description,
    // which the list leaves out.
    EXPECT_EQ(std::string(list[i].name), text.substr(0, text.find('|')));
    for (uint8_t k : list[i].keys) EXPECT_EQ(k, 0);
  }
  EXPECT_STREQ(list[0].name, "Einf\xfcgenStrukturText");
  // After the 13 commands an entry with command 0 ends the list.
  EXPECT_EQ(list[13].command, 0);
  // The list belongs to the caller, who releases it with XFREE.
  XFREE(list);
}

TEST_F(InterfaceTest, TheDocumentTypeListHasOneEntry) {
  void* handle = langreq::DocumentTypes(PRGLANGINTERFACE);
  ASSERT_NE(handle, nullptr);
  // The bytes are copied out before the block is released, so the checks below never touch the
  // handle again.
  std::string bytes = langc_test::SharedBlockBytes(handle, sizeof(LangcDocumentTypes));
  langc_test::FreeSharedBlock(handle);
  ASSERT_EQ(bytes.size(), sizeof(LangcDocumentTypes));
  LangcDocumentTypes list;
  std::memcpy(&list, bytes.data(), sizeof list);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.kind, 0);
  EXPECT_STREQ(list.name, "Velmarin C-Struktogramm");
  // The rest of the name field must be zero up to its end, so that no stray memory reaches the
  // caller.
  for (size_t i = std::strlen(list.name); i < sizeof list.name; ++i) ASSERT_EQ(list.name[i], 0);
  EXPECT_EQ(list.flags, 15);
}

TEST_F(InterfaceTest, TheInsertMenuHoldsTheCommandsInTheirOrder) {
  // The two zeros, at index 9 and 12, are the separators; they stand opposite the null pointers in
  // items.
  const uint16_t commands[] = {501, 503, 505, 504, 506, 507, 508, 509, 510, 0, 511, 512, 0, 513, 514};
  const char* items[] = {"&Block {..}", "&Funktion (..) {..}", "&if (..) {..} else {..}",
                         "&#ifdef .. #endif", "f&or (..) {..}", "&do {..} while (..);",
                         "&while (..) {..}", "&switch (..) {..}", "&case .. : {.. break;}", nullptr,
                         "b&reak;", "r&eturn;", nullptr, "&Text", "&Kommentar"};
  void* handle = langreq::InsertMenuHandle(PRGLANGINTERFACE);
  ASSERT_NE(handle, nullptr);
  // Reading also gives the handle up, so it may not be used after this call.
  langc_test::MenuPicture menu = langc_test::ReadInsertMenu(handle);
  EXPECT_EQ(menu.title, "&Einf\xfcgen");
  ASSERT_EQ(menu.items.size(), 15u);
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(menu.items[i].separator, items[i] == nullptr) << i;
    EXPECT_EQ(menu.items[i].command, commands[i]) << i;
    EXPECT_EQ(menu.items[i].text, items[i] ? items[i] : "") << i;
  }
  // Menu 2 holds the same items under the English title.
  langc_test::MenuPicture english = langc_test::ModuleMenu(LANGC_MENU_INSERT_EN);
  EXPECT_EQ(english.title, "&Insert");
  ASSERT_EQ(english.items.size(), 15u);
  EXPECT_EQ(english.items[14].command, 514u);
  // Only the title is English; the items keep their German texts.
  EXPECT_EQ(english.items[14].text, "&Kommentar");
}

TEST_F(InterfaceTest, TheOptionBlockIsTakenOverAsAWhole) {
  // The option block is shared by the whole process, so its contents are saved here and put back
  // below; otherwise later tests would run with the values set here.
  LangOptions saved = *LANGC_OPTION_BLOCK();
  LangOptions options{1, 0, 0, 1, 1, 0, 1, 0, 80, 4, 9};
  langreq::SetOptions(PRGLANGINTERFACE, options);
  // The comparison covers the whole structure, so an option that was not taken over is found
  // whichever it is.
  EXPECT_EQ(std::memcmp(LANGC_OPTION_BLOCK(), &options, sizeof options), 0);
  langreq::SetOptions(PRGLANGINTERFACE, saved);
  // Without an option block the request answers 0.
  EXPECT_EQ(PRGLANGINTERFACE(nullptr, LANGC_REQ_OPTIONS, 0, 0), 0);
}

TEST_F(InterfaceTest, RequestsNotListedAnswerZero) {
  // Besides small numbers the list holds larger ones, which must fall through to the same zero
  // answer.
  for (uint32_t request : {0u, 1u, 2u, 17u, 100u, 1025u})
    EXPECT_EQ(PRGLANGINTERFACE(nullptr, request, 5, 0), 0) << request;
}

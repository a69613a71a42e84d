// vlstruct: the command line of the converter between C sources and structure-commented C.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "struct/model/dump.h"
#include "tools/vlstruct/console.h"
#include "tools/vlstruct/convert.h"
#include "tools/vlstruct/render.h"

namespace {

// Turns the command line into one run of the converter. The arguments are checked completely
// before a document is read; on the way, options go straight into the language module's option
// block and the answers for the reader into g_restructure and g_user, so both are in place when
// Read starts. The document then goes to Render, to the tree outline or to Write, and the exit
// status tells which stage failed. In the help text a letter after a UTF-8 escape is itself
// escaped if it is a hex digit, as \x63 for c, because a hex escape would otherwise swallow it.
const char kHelp[] =
    "vlstruct - C-Quellen als Struktogramm lesen und mit Strukturkommentaren schreiben\n"
    "\n"
    "Aufruf:\n"
    "  vlstruct convert [--restructure] [--user NAME] [--option NAME=WERT ...] EIN AUS\n"
    "      Liest EIN so, wie der Struktogramm-Editor es \xC3\xB6\x66\x66net, und schreibt AUS als\n"
    "      C-Quelle mit Strukturkommentaren. Eine Datei ohne Strukturkommentare wird dabei\n"
    "      restrukturiert: if, Schleifen, switch, Funktionen, Bl\xC3\xB6\x63ke und #if-Abschnitte\n"
    "      werden zu Struktogramm-Elementen; der Compiler erzeugt aus AUS denselben Code wie\n"
    "      aus EIN. Dateien der beiden \xC3\xA4lteren Struktogrammformate werden wie im Editor\n"
    "      gelesen und als C geschrieben.\n"
    "      AUS wird erst ersetzt, wenn die neue Fassung vollst\xC3\xA4ndig geschrieben ist; bis\n"
    "      dahin steht sie in einer Datei ~vl*.tmp daneben, die auf jedem Weg hinaus (auch\n"
    "      bei Abbruch) wieder verschwindet. Ein schreibgesch\xC3\xBCtztes AUS wird nicht\n"
    "      ersetzt; die Rechte von AUS bleiben; ist AUS eine symbolische Verkn\xC3\xBCpfung, bekommt\n"
    "      die Datei, auf die sie zeigt, den neuen Inhalt; eine Datei mit mehreren Namen\n"
    "      (harte Verkn\xC3\xBCpfungen) wird an Ort und Stelle neu geschrieben.\n"
    "  vlstruct tree [--restructure] [--option NAME=WERT ...] EIN\n"
    "      Gibt den Elementbaum von EIN aus: je Element eine Zeile mit Art, Quellzeile und\n"
    "      Text, einger\xC3\xBC\x63kt nach Schachtelung.\n"
    "  vlstruct render [--width N] [--views on|off] [--line-numbers] [--ascii | --svg] EIN\n"
    "      Zeichnet die oberste Ebene von EIN als Struktogramm aus Textzeichen, so wie der\n"
    "      Editor sie zeigt (Verfeinerungen als Kasten mit Balken). --width: Breite in Zeichen\n"
    "      (40 bis 255, Vorgabe 110); --views off: immer die volle Breite (Vorgabe on: nur so\n"
    "      breit wie n\xC3\xB6tig); --line-numbers: Quellzeilen an den Elementen; --ascii: Linien\n"
    "      aus + - | statt Rahmenzeichen; --svg: als SVG-Grafik (Linien und echter Text, wie\n"
    "      der Editor sie druckt und exportiert). Funktionen stehen als Verfeinerung da;\n"
    "      --option ContractFunction=0 zeigt sie ausgeklappt.\n"
    "\n"
    "Schalter:\n"
    "  --restructure     auch eine Datei mit Strukturkommentaren restrukturieren (die Frage,\n"
    "                    die der Editor dann stellt, wird mit Ja beantwortet)\n"
    "  --user NAME       Benutzername f\xC3\xBCr Zeile 3 des Dateikopfs (sonst der Anmeldename)\n"
    "  --option NAME=WERT  eine Option des Sprachmoduls, WERT eine Zahl. Namen und Vorgaben:\n"
    "                    ConsiderSyntax=0  ContractFunction=1  ContractCase=1\n"
    "                    EmptyLineSplit=1  SingleStatement=0  CondCompile=1  ColumnIndent=2\n"
    "  --help            diese Hilfe\n"
    "\n"
    "Arten im Baum: T Text, K Kommentar, A Verfeinerung, F Block/Funktion/case,\n"
    "L Schleife (Test vorn), U Schleife (Test hinten), I if, # bedingte \xC3\x9C\x62\x65rsetzung,\n"
    "C switch, V Zweigpaar, R Element der Marke /*~F*/.\n"
    "\n"
    "Ende: 0 erfolgreich, 1 falscher Aufruf, 2 EIN nicht lesbar oder abgelehnt,\n"
    "3 AUS (bei render die Ausgabe) nicht schreibbar, 4 Struktogramm nicht anzuordnen.\n";

// The pointer to member lets one lookup loop write whichever field a name selects; it fits only
// uint16_t fields.
struct OptionName {
  const char* name;
  uint16_t LangOptions::*field;
};
// Names are matched exactly, including case. An entry works without being mentioned in kHelp, as
// LineLen does.
constexpr OptionName kOptions[] = {
    {"ConsiderSyntax", &LangOptions::considerSyntax},
    {"ContractFunction", &LangOptions::contractFunction},
    {"ContractCase", &LangOptions::contractCase},
    {"OemToAnsi", &LangOptions::oemToAnsi},
    {"AnsiToOem", &LangOptions::ansiToOem},
    {"EmptyLineSplit", &LangOptions::emptyLineSplit},
    {"SingleStatement", &LangOptions::singleStatement},
    {"CondCompile", &LangOptions::condCompile},
    {"LineLen", &LangOptions::lineLen},
    {"ColumnIndent", &LangOptions::columnIndent},
    {"CommentPos", &LangOptions::commentPos},
};

// Returns the exit status for a wrong call, so that main can report and leave in one statement.
int usage(const std::string& why) {
  std::fprintf(stderr, "vlstruct: %s\nHilfe: vlstruct --help\n", why.c_str());
  return 1;
}

// Takes one NAME=number pair; why is set only when the answer is false.
bool set_option(const std::string& assignment, std::string& why) {
  size_t eq = assignment.find('=');
  // Without '=', eq is npos and name becomes the whole argument; the empty value is then refused
  // below.
  std::string name = assignment.substr(0, eq);
  std::string value = eq == std::string::npos ? "" : assignment.substr(eq + 1);
  // The order matters: digits only and at most five of them means std::stoul can neither throw nor
  // overflow, and 65535 is the most the field holds. So 70000 fails on its value, -1 on its sign
  // and 000001 on its length.
  if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
      value.size() > 5 || std::stoul(value) > 65535) {
    why = "--option " + assignment + ": erwartet NAME=ZAHL (0 bis 65535).";
    return false;
  }
  for (const OptionName& o : kOptions) {
    if (name == o.name) {
      // Takes effect at once in the shared block, so the last of several settings of one option
      // wins.
      LANGC_OPTION_BLOCK()->*o.field = static_cast<uint16_t>(std::stoul(value));
      return true;
    }
  }
  why = "unbekannte Option \"" + name + "\" (siehe vlstruct --help).";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  vlstruct::PrepareConsole();
  // Has to come before Read, whose reader asks for the answers registered here.
  vlstruct::InstallServices();
  vlstruct::RemoveFreshFileOnSignals();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage("es fehlt ein Befehl (convert, tree oder render).");
  std::string command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (command != "convert" && command != "tree" && command != "render")
    return usage("unbekannter Befehl \"" + command + "\".");
  std::vector<std::string> files;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string why;
    // Arguments are handled from left to right, so a mistake before --help is reported instead of
    // the help.
    if (a == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (command == "render" && vlstruct::TakeRenderFlag(args, i, why)) {
      // A render flag that was recognised but is unusable comes back with a reason in why.
      if (!why.empty()) return usage(why);
    } else if (a == "--restructure") {
      // A later --option ConsiderSyntax=0 does not undo this, since considerSyntax is set to 1
      // after the loop.
      vlstruct::g_restructure = true;
    } else if (a == "--user" || a == "--option") {
      if (i + 1 >= args.size()) return usage(a + " braucht einen Wert.");
      // ++i consumes the value, so the loop does not look at it again; even a value starting with
      // '-' is taken as it stands.
      if (a == "--user") vlstruct::g_user = args[++i];
      else if (!set_option(args[++i], why)) return usage(why);
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      return usage("unbekannter Schalter \"" + a + "\".");
    } else {
      // A single "-" lands here as a file name; a file whose name starts with '-' needs a path in
      // front, such as ./-x.c.
      files.push_back(a);
    }
  }
  size_t want = command == "convert" ? 2 : 1;
  // Guarantees that files[0] exists below, and files[1] for convert.
  if (files.size() != want)
    return usage(command == "convert" ? "convert braucht EIN und AUS." : command + " braucht EIN.");
  // --restructure restructures a structure-commented file even without ConsiderSyntax.
  if (vlstruct::g_restructure) LANGC_OPTION_BLOCK()->considerSyntax = 1;

  // Owns the pool of the document; every return from here on releases it through the destructor.
  vlstruct::Document d;
  if (!d.ok()) {
    std::fprintf(stderr, "vlstruct: nicht genug Speicher.\n");
    return 2;
  }
  int result = vlstruct::Read(d, files[0]);
  if (result != PL_OK) {
    std::fprintf(stderr, "vlstruct: %s\n", vlstruct::ReadMessage(result, d.doc.languageStatus[kLangStatusReason], files[0]).c_str());
    return 2;
  }
  // Render's result becomes the exit status unchanged.
  if (command == "render") return vlstruct::Render(d);
  if (command == "tree") {
    // The outline starts at the root's first child, so the root itself gets no line.
    std::string out = sg::TreeOutline(d.doc.root->child.addr, true);
    std::fwrite(out.data(), 1, out.size(), stdout);
    // Buffered output may fail only when it is flushed, for instance on a full disk; that gives
    // status 3.
    return std::fflush(stdout) == 0 ? 0 : 3;
  }
  int status = vlstruct::Write(d, files[1]);
  // Covers the negative results of Write as well as SC's own codes; all of them end with 3.
  if (status != SC_OK) {
    std::fprintf(stderr, "vlstruct: %s\n", vlstruct::WriteMessage(status, files[1]).c_str());
    return 3;
  }
  return 0;
}

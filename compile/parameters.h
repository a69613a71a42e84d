// The compiler interface program's protocol: the parameter file that the workbench writes and
// compile.exe reads, the search for the tool, the tool's command line, the texts of the
// failures written into the output file and the exit statuses of compile.exe.
//
// The workbench writes the parameter file (format_parameters), starts compile.exe with its
// path as the only argument, hidden, and reads the output file while it grows. compile.exe
// runs the tool with its standard input from the input file and its standard output and
// error into the output file, in the working directory; the tool and every process it starts
// belong to one job that ends with compile.exe, so that ending compile.exe (TerminateProcess,
// with kStatusCancelled) ends the whole tree. When the tool has ended, compile.exe deletes the
// parameter file and ends: the workbench waits on its process handle (or sees the parameter
// file gone), and deletes the output and input files itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace compile {

// Each line of the parameter file holds at most this many characters (the longest command
// line a Windows program can be given).
constexpr size_t kMaxLine = 32767;

struct Parameters {
  std::string output;     // receives standard output and standard error; created or emptied
  std::string input;      // becomes standard input; must exist
  std::string program;    // the tool, with or without folder and extension
  std::string arguments;  // the tool's command tail, passed as it is
  std::string workdir;    // "C:\WORK", "C:\", or empty: where the tool runs
};

// Five lines, each ended by a line feed (a carriage return before it is dropped); lines that
// are missing at the end are empty, anything after the fifth is ignored. False when a line is
// longer than kMaxLine or holds a zero byte.
bool parse_parameters(std::string_view text, Parameters* out);

// The file's text for p: five lines, each ended by carriage return and line feed. False (and
// nothing made) when a field holds a line end or a zero byte, or is longer than kMaxLine.
bool format_parameters(const Parameters& p, std::string* text);

// The drive a working directory names ("D:\SRC" gives 'D'), upper case; 0 when it names none
// (then the tool runs where compile.exe was started).
char workdir_drive(std::string_view workdir);

// The files that may be the tool, in the order they are tried, as a command is searched: a
// name with a folder is taken there (a relative folder below dir), a plain name in dir and
// then in each folder of path (separated by ';'); a name without extension is tried with
// .com, .exe, .bat and .cmd.
std::vector<std::string> program_candidates(std::string_view program, std::string_view dir,
                                            std::string_view path);

// True for a batch file, which runs through the command interpreter.
bool is_batch(std::string_view file);

// The command line that starts the tool file found with the command tail arguments; a batch
// file is handed to the command interpreter comspec.
std::string tool_command_line(std::string_view found, std::string_view arguments,
                              std::string_view comspec);

// Every failure is written into the output file as kErrorPrefix followed by one of these
// (code page 1252; the line feed is written as carriage return and line feed).
constexpr const char* kErrorPrefix = "Velmarin Compiler-Schnittstellen-Fehler: kann ";
constexpr const char* kErrorInput = "stdin nicht \xF6" "ffnen\n";
constexpr const char* kErrorDrive = "Laufwerk nicht wechseln\n";
constexpr const char* kErrorDirectory = "Verzeichnis nicht wechseln\n";
constexpr const char* kErrorNotFound = "Compiler nicht finden\n";
constexpr const char* kErrorNotStarted = "Compiler nicht starten\n";

// The message as it lands in the output file.
std::string error_text(const char* message);

// The exit status of compile.exe: the tool's own exit status when it ran, otherwise one of
// these (chosen far from the statuses tools return).
constexpr uint32_t kStatusBase = 0x43500000;
constexpr uint32_t kStatusUsage = kStatusBase + 1;             // not one argument; nothing done
constexpr uint32_t kStatusNoParameterFile = kStatusBase + 2;   // it cannot be read; nothing deleted
constexpr uint32_t kStatusBadParameterFile = kStatusBase + 3;  // a line too long; file deleted
constexpr uint32_t kStatusNoOutputFile = kStatusBase + 4;      // output file not writable
constexpr uint32_t kStatusNoInputFile = kStatusBase + 5;
constexpr uint32_t kStatusNotFound = kStatusBase + 6;          // no such tool
constexpr uint32_t kStatusNotStarted = kStatusBase + 7;        // found but not started
constexpr uint32_t kStatusCancelled = kStatusBase + 8;         // for TerminateProcess by the workbench

// True for the statuses above.
inline bool is_compile_status(uint32_t status) {
  return status > kStatusBase && status <= kStatusCancelled;
}

}  // namespace compile

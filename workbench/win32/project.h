// Projects in the workbench (project.cpp): the open project and its commands.
#pragma once

#include <string>

namespace wb {

bool project_open();
// The open project's file, "" when none is open.
std::string project_path();
// "Velmarin", and while a project is open its file's name after two blanks.
std::string project_title();
// Closes the open project and opens the project file path; false (message shown, no project
// open) when it is missing or damaged.
bool open_project(const std::string& path);
// Writes the open project's list of files into its file and forgets the project. As the
// command it also forgets [workbench] project (otherwise, at shutdown, the project is
// reopened at the next start).
void close_project(bool command);
// A file opened as a document joins the open project's list.
void project_add_file(const char* path, int application);
// Start-up: opens the project of [workbench] project.
void reopen_project();

void command_new_project();
void command_open_project();
void command_open_project_file();
void command_project_files();
void command_close_project();
// Command 1047 (buildsettings.cpp): the build settings, kept in the open project's file.
void command_build_settings();

}  // namespace wb

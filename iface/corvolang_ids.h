/* The numbers of corvolang.dll, the workbench's language library: menus, dialogs with their
 * controls, and texts. The workbench and the library's resource script both include this. */
#pragma once

#define MENU_WORKBENCH 400   /* the workbench menu while no document is active */
#define MENU_WINDOW 401      /* its first popup is the window popup */
#define MENU_FALLBACK 402    /* after a failed application load */

#define DLG_NEW 521          /* new document: list 113 of the applications */
#define DLG_DOC_INFO 525     /* document information */
#define DLG_SAVE_MODIFIED 527 /* which modified documents to save */
#define DLG_OPTIONS 539      /* options: owners in box 126, pages in the area of 144 */
#define DLG_PRINTING 519     /* the print progress: text 150, button 2 stops */
#define IDC_PRINT_STATUS 150
#define DLG_YES_NO 545       /* the yes/no dialog: text 148, buttons 2, 6 and 7 */
#define DLG_FILE_EXTENSION 1536 /* below the standard controls of the open and save-as dialogs */
#define IDC_LIST 113
#define IDC_YES_NO_TEXT 148

/* Dialog 525: the name, the title, date, author and comment, and the defaults button. */
#define IDC_INFO_NAME 150
#define IDC_INFO_TITLE 115
#define IDC_INFO_DATE 117
#define IDC_INFO_AUTHOR 118
#define IDC_INFO_COMMENT 119
#define IDC_INFO_DEFAULTS 111

/* Dialog 527: list 116 to save, list 113 not to save, the moving buttons, the chosen entry's
 * title and its comment. */
#define IDC_SAVE_LIST 116
#define IDC_NOSAVE_LIST 113
#define IDC_TO_NOSAVE 102
#define IDC_TO_SAVE 111
#define IDC_ALL_TO_NOSAVE 104
#define IDC_ALL_TO_SAVE 127
#define IDC_SAVE_TITLE 120
#define IDC_SAVE_COMMENT 117

/* Template 1536: the named directories and the options button. */
#define IDC_PATH_BOX 1138
#define IDC_FILE_OPTIONS 111

/* Dialog 539. */
#define IDC_OPTIONS_OWNER 126
#define IDC_OPTIONS_AREA 144

/* The preference dialogs: paths 540, the workbench's options page 541, file types 542 with
 * its new (543) and edit (544) dialogs, printer setup 552, colours 553. */
#define DLG_PATHS 540
#define DLG_OPTIONS_WORKBENCH 541
#define DLG_FILE_TYPES 542
#define DLG_FILE_TYPE_NEW 543
#define DLG_FILE_TYPE_EDIT 544
#define DLG_PRINTER_SETUP 552
#define DLG_COLOURS 553
#define IDC_OPT_OPEN_MODULE 112
#define IDC_OPT_MAX_VELMARIN 134
#define IDC_OPT_MAX_APP 135
#define IDC_OPT_BACKUP 136
#define IDC_OPT_INTERVAL_BACKUP 137
#define IDC_OPT_INTERVAL_SPIN 121
#define IDC_OPT_INTERVAL 115
#define IDC_OPT_USER 117
#define IDC_COLOUR_ENTRIES 113
#define IDC_COLOUR_FOREGROUND 116
#define IDC_COLOUR_BACKGROUND 152
#define IDC_COLOUR_PREVIEW 102
#define IDC_COLOUR_DEFAULTS 111
#define IDC_TYPE_NEW 111
#define IDC_TYPE_EDIT 127
#define IDC_TYPE_DELETE 102
#define IDC_TYPE_EXTENSION 115    /* dialog 543 */
#define IDC_TYPE_KIND 126         /* dialog 544: kind, extension, backup and auto-save */
#define IDC_TYPE_SHOWN 145
#define IDC_TYPE_BACKUP 115
#define IDC_TYPE_AUTOSAVE 117
#define IDC_PATH_NAME 115
#define IDC_PATH_DIRECTORY 117
#define IDC_PATH_ADD 111
#define IDC_PATH_DELETE 102
#define IDC_PATH_CHOOSE 127
#define IDC_PRINT_LEFT_SPIN 121
#define IDC_PRINT_LEFT 115
#define IDC_PRINT_TOP_SPIN 123
#define IDC_PRINT_TOP 117
#define IDC_PRINT_SETUP 111
#define IDC_PRINT_TEST 102
#define HELP_FILE_TYPES 5086
#define HELP_COLOURS 5088
#define HELP_PATHS 5091
#define HELP_PRINTER_SETUP 5036

/* Key assignment: the key-name resource (type "KEY"), dialog 536 and the key overview 547. */
#define RES_KEY_NAMES 546
#define DLG_KEYBOARD 536
#define DLG_KEY_OVERVIEW 547
#define IDC_KEY_SAVE 102
#define IDC_KEY_REMOVE 103
#define IDC_KEY_ASSIGN 104
#define IDC_KEY_HOLDER 105        /* the command that has the composed key now */
#define IDC_KEY_COMMAND 108       /* the chosen command's name */
#define IDC_KEY_SHIFT 112
#define IDC_KEY_COMMANDS 113      /* also the overview's list */
#define IDC_KEY_KEYS 116          /* the chosen command's keys */
#define IDC_KEY_OWNER 126
#define IDC_KEY_STANDARD 127
#define IDC_KEY_BASE 131
#define IDC_KEY_ALT 134
#define IDC_KEY_CONTROL 135
#define IDC_KEY_OVERVIEW_TITLE 150
#define HELP_KEYBOARD 5090

/* Projects: dialog 528 (the project's files), 1538 (new project), 1539 (the known projects). */
#define DLG_PROJECT_FILES 528
#define DLG_NEW_PROJECT 1538
#define DLG_OPEN_PROJECT 1539
#define IDC_PROJECT_NAME 115
#define IDC_PROJECT_LOCAL 141
#define IDC_PROJECT_PATH 150
#define IDC_PROJECT_REMOVE 111    /* Remove (528), Delete (1539) */

/* Dialog 531, the build settings. */
#define DLG_BUILD_SETTINGS 531
#define IDC_BUILD_COMPILE 115
#define IDC_BUILD_MAKE 117
#define IDC_BUILD_BUILD 118
#define IDC_BUILD_WORKDIR 119
#define IDC_BUILD_PROJECT 150
#define IDC_BUILD_CHOOSE_FOLDER 111

/* Dialog 523, customising the symbol bars. */
#define DLG_CUSTOMISE_SYMBOLS 523
#define IDC_SYMBOL_DEFAULT 102
#define IDC_SYMBOL_ASSIGN 103
#define IDC_SYMBOL_SIZE 111
#define IDC_SYMBOL_OWNER 126
#define IDC_SYMBOL_SEPARATOR 127
#define IDC_SYMBOL_SEPARATOR_TEXT 128
#define TXT_CUSTOMISE_PROGRESS 2011 /* the progress bar's caption while the symbols are drawn */
/* Dialog 535, which symbol a command shows: the symbols (116), the owners (126), the owner's
 * commands (113), and the button that gives the chosen command the chosen symbol (111). */
#define DLG_ASSIGN_SYMBOLS 535
#define IDC_SYMBOL_LIST 116
#define IDC_SYMBOL_GIVE 111
#define TXT_SYMBOLS_NOT_WRITTEN 2237 /* "%s": a symbol assignment file could not be written */
/* Dialog 522, the size of the symbol buttons: height (115) and width (117) with their spin
 * buttons (121, 123), the sample (125), the defaults (102) and Apply (111). */
#define DLG_SYMBOL_SIZE 522
#define IDC_SIZE_HEIGHT 115
#define IDC_SIZE_WIDTH 117
#define IDC_SIZE_HEIGHT_SPIN 121
#define IDC_SIZE_WIDTH_SPIN 123
#define IDC_SIZE_SAMPLE 125
#define IDC_SIZE_DEFAULTS 102
#define IDC_SIZE_APPLY 111

/* Find and replace: dialogs 533 (find) and 529 (replace), the search progress dialogs 534
 * (find) and 530 (replace). */
#define DLG_REPLACE 529
#define DLG_REPLACE_PROGRESS 530
#define DLG_FIND 533
#define DLG_FIND_PROGRESS 534
#define IDC_FIND_TEXT 126         /* combo box: the search text, escaped */
#define IDC_FIND_REPLACEMENT 131  /* combo box: the replacement, escaped */
#define IDC_FIND_DOCUMENTS 113    /* owner-drawn list of the document windows */
#define IDC_FIND_MORE 111         /* shows the lower part from control 139 on */
#define IDC_FIND_LOWER 139
#define IDC_FIND_ALL 138          /* all documents */
#define IDC_FIND_CASE 112
#define IDC_FIND_WHOLE 134
#define IDC_FIND_CONFIRM 136
#define IDC_FIND_WRAP 151
#define IDC_FIND_FORWARD 141
#define IDC_FIND_BACKWARD 142
#define IDC_FIND_REGEX 8100       /* the search text is a regular expression */
#define IDC_SEARCH_REPLACE 102    /* search progress dialogs */
#define IDC_SEARCH_SKIP 111
#define IDC_SEARCH_NEXT_DOC 103
#define IDC_SEARCH_CONFIRM 112
#define IDC_SEARCH_FIND_NEXT 127
#define IDC_SEARCH_FIND_PREVIOUS 104
#define HELP_REPLACE 5019
#define HELP_FIND 5032
#define TXT_NOT_FOUND 2007        /* "%s", "%s": the search text and the document's title */
#define TXT_SEARCH_COUNTS 2010    /* "%d", "%d": hits and replacements */
#define TXT_REPLACING_IN 2020     /* followed by a document title */
#define TXT_SEARCHING_IN 2024
#define TXT_REPLACING_ALL 2106    /* while every hit is replaced unseen (39 characters) */
#define TXT_SEARCH_TOO_COSTLY 8101 /* a regular expression stopped by the search's bound */

/* Texts (the command help texts are numbered as their commands). */
#define TXT_KEY_OUT_OF_RANGE 1    /* a key file names a key number beyond the last */
#define TXT_KEY_FILE_FOREIGN 2004 /* "%s": not a key file of this workbench, or damaged */
#define TXT_OUT_OF_RANGE 2030     /* "%d", "%d", "%d": the value and its limits */
#define TXT_PATH_ADD 2043         /* "%s": add the changed entry before closing? */
#define TXT_PRINTER_ON 2068       /* between a printer's name and its port */
#define TXT_COLOUR_NAMES 2081     /* ten display names separated by '|' */
#define TXT_KEY_NONE 2038         /* the composed key has no command */
#define TXT_KEY_SHIFT 2039        /* the modifier texts before a key's name */
#define TXT_KEY_CONTROL 2040
#define TXT_KEY_ALT 2041
#define TXT_KEY_PENDING 2044      /* "%s": assign the composed key to that command first? */
#define TXT_KEY_WORKBENCH 2058    /* the workbench as owner of commands */
#define TXT_NO_MEMORY 2001
#define TXT_NO_FILE 2003          /* "%s": the file name */
#define TXT_SYMBOLS_UNREADABLE 2005 /* "%s": the symbol library cannot be read */
#define TXT_ASK_SAVE 2015         /* "%s": the document's file name */
#define TXT_ASK_SAVE_NEW 2025     /* "%s": the title of a new document's window */
#define TXT_NEW_TITLE 2026        /* "%d": the new-document number */
#define TXT_MESSAGE_TITLE 2029
#define TXT_NO_BACKUP 2042        /* "%s", "%s": the file and its backup name */
#define TXT_MONTHS 2045           /* twelve month names separated by '|' */
#define TXT_LOAD_FAILED 2050      /* "%s": a library's file name */
#define TXT_NO_ENTRY 2051         /* "%s": the library lacks APPINTERFACE as name and ordinal 2 */
#define TXT_NO_LANGUAGE 2052      /* "%s": a section name */
#define TXT_APP_REFUSED 2053      /* "%s", "%d": section name and the message refused */
#define TXT_FATAL_1 2054          /* appended to a fatal message */
#define TXT_FATAL_2 2055
#define TXT_NOT_IN_PLACE 2056     /* "%s", "%s": file name and the application's display name */
#define TXT_OPEN_TITLE 2060
#define TXT_SAVE_AS_TITLE 2061
#define TXT_BUILD_TITLE 2063
#define TXT_FILTER_NOT_LOADED 2034 /* "%s": a message filter library that cannot be loaded */
#define TXT_FILTER_NO_ENTRY 2035  /* "%s": a filter library without CHECKLINE at ordinal 2 */
#define TXT_BUILD_NO_MESSAGES 2036 /* the summary of a build without messages */
#define TXT_BUILD_MESSAGES 2037   /* "%d": the summary of a build with messages */
#define TXT_BUILD_NEEDS_DOCUMENT 2064 /* "%s": a build setting names the document, none is open */
#define TXT_NO_COMPILE_COMMAND 2075
#define TXT_NO_MAKE_COMMAND 2076
#define TXT_NO_BUILD_COMMAND 2077
#define TXT_BUILD_HEADER 2078     /* date, user, project, working directory, command: 14 lines */
#define TXT_BUILD_CANCELLED 2080
#define TXT_READ_ONLY 2074        /* "%s": the document's file name */
#define TXT_DDE_REFUSED 2083      /* another program sent a DDE request that is not carried out */
#define TXT_CHANGED_OUTSIDE 2084  /* "%s": the file name */
#define TXT_ALREADY_OPEN 2085     /* "%s": the file name */
#define TXT_PRINT_REFUSED 2104    /* the printer refused to start the document */
#define TXT_NO_PRINTER 2105       /* no default printer */

/* Texts of this workbench beyond the numbered set. */
#define TXT_NO_APPLICATION 2200   /* "%s": a file handed in, but no application to open it */
#define TXT_SAVE_READ_ONLY 2202   /* "%s": a write-protected file was not saved over */
#define TXT_SAVE_NO_FOLDER 2203   /* "%s": no file can be made in the file's folder */
#define TXT_SAVE_NOT_WRITTEN 2204 /* "%s": the application could not write the file */
#define TXT_SAVE_NOT_REPLACED 2205 /* "%s": the new file could not take the old one's place */
#define TXT_AUTOSAVE_FAILED 2206  /* "%s": an automatic save did not succeed */
#define TXT_HELP_NOT_SHOWN 2207   /* "%s": a help page that cannot be shown */
#define TXT_REPLACE_FILE 2208     /* "%s": Save as chose an existing file */
#define TXT_KEY_FILE_NOT_WRITTEN 2209 /* "%s": the key assignment file could not be written */
#define TXT_NOT_A_DOCUMENT 2230   /* "%s": a folder or device handed in as a file */
#define TXT_NO_PROJECT_FOLDER 2048 /* "%s": a project name; its kind has no folder */
#define TXT_PROJECT_KNOWN 2069    /* "%s": a project of that name is known already */
#define TXT_PROJECT_LOCAL 2070    /* the kind word of local projects */
#define TXT_PROJECT_GLOBAL 2071   /* the kind word of global projects */
#define TXT_PROJECT_REPLACE 2072  /* "%s": the new project's file exists; replace it? */
#define TXT_PROJECT_FORGET 2073   /* "%s": forget the known project? */
#define TXT_CLOSE_BUTTON 2087     /* Cancel becomes this once a dialog changed something */
#define TXT_PROJECT_DAMAGED 2231  /* "%s": a project file that cannot be read or is damaged */
#define TXT_PROJECT_NOT_WRITTEN 2232 /* "%s": the project's list of files was not written */
#define TXT_PROJECT_BAD_NAME 2233 /* "%s": a project name that makes no file name */
#define TXT_PROJECT_NOT_CREATED 2234 /* "%s": the new project's file could not be written */
#define TXT_PROJECT_FILTER 2235   /* the open dialog's entry of project files */
#define TXT_PROJECT_OPEN_TITLE 2236 /* the open dialog's title for project files */
#define TXT_PRINT_FAILED 2210     /* the printer stopped taking pages */
#define TXT_BAD_EXTENSION 2240    /* "%s": not an extension a file type can have */
#define TXT_NO_FOLDER 2241        /* "%s": a directory that does not exist */
#define TXT_BAD_PATH_NAME 2242    /* "%s": a name the settings file cannot keep */
#define TXT_BUILD_NOT_STARTED 2250 /* "%s": compile.exe could not be started */
#define TXT_BUILD_TRUNCATED 2251  /* "%u": megabytes shown; the rest of the output is not */
#define TXT_BUILD_STATUS 2252     /* "%d": the tool ended with this status */
#define TXT_BUILD_COMPILE_FAILED 2253 /* "%d": compile.exe could not run the tool (its status) */
#define TXT_NO_LANGUAGE_LIB "Die Sprachbibliothek der Werkbank fehlt oder ist nicht lesbar:\n%s"

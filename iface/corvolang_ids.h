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

/* Texts (the command help texts are numbered as their commands). */
#define TXT_KEY_OUT_OF_RANGE 1    /* a key file names a key number beyond the last */
#define TXT_KEY_FILE_FOREIGN 2004 /* "%s": not a key file of this workbench, or damaged */
#define TXT_KEY_NONE 2038         /* the composed key has no command */
#define TXT_KEY_SHIFT 2039        /* the modifier texts before a key's name */
#define TXT_KEY_CONTROL 2040
#define TXT_KEY_ALT 2041
#define TXT_KEY_PENDING 2044      /* "%s": assign the composed key to that command first? */
#define TXT_KEY_WORKBENCH 2058    /* the workbench as owner of commands */
#define TXT_NO_MEMORY 2001
#define TXT_NO_FILE 2003          /* "%s": the file name */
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
#define TXT_READ_ONLY 2074        /* "%s": the document's file name */
#define TXT_CHANGED_OUTSIDE 2084  /* "%s": the file name */
#define TXT_ALREADY_OPEN 2085     /* "%s": the file name */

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
#define TXT_NO_LANGUAGE_LIB "Die Sprachbibliothek der Werkbank fehlt oder ist nicht lesbar:\n%s"

/* The numbers of corvolang.dll, the workbench's language library: menus, dialogs with their
 * controls, and texts. The workbench and the library's resource script both include this. */
#pragma once

#define MENU_WORKBENCH 400   /* the workbench menu while no document is active */
#define MENU_WINDOW 401      /* its first popup is the window popup */
#define MENU_FALLBACK 402    /* after a failed application load */

#define DLG_NEW 521          /* new document: list 113 of the applications */
#define DLG_YES_NO 545       /* the yes/no dialog: text 148, buttons 2, 6 and 7 */
#define IDC_LIST 113
#define IDC_YES_NO_TEXT 148

/* Texts (the command help texts are numbered as their commands). */
#define TXT_NO_MEMORY 2001
#define TXT_NO_FILE 2003
#define TXT_NEW_TITLE 2026        /* "%d": the new-document number */
#define TXT_MESSAGE_TITLE 2029
#define TXT_LOAD_FAILED 2050      /* "%s": a library's file name */
#define TXT_NO_ENTRY 2051         /* "%s": the library lacks APPINTERFACE as name and ordinal 2 */
#define TXT_NO_LANGUAGE 2052      /* "%s": a section name */
#define TXT_APP_REFUSED 2053      /* "%s", "%d": section name and the message refused */
#define TXT_FATAL_1 2054          /* appended to a fatal message */
#define TXT_FATAL_2 2055
#define TXT_BUILD_TITLE 2063
#define TXT_READ_ONLY 2074        /* "%s": the document's file name */

/* Texts of this workbench beyond the numbered set. */
#define TXT_NO_APPLICATION 2200   /* "%s": a file handed in, but no application to open it */
#define TXT_QUIT_UNSAVED 2201     /* ending with modified documents */
#define TXT_NO_LANGUAGE_LIB "Die Sprachbibliothek der Werkbank fehlt oder ist nicht lesbar:\n%s"

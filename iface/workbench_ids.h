/* The workbench's numbers: commands, internal frame commands and messages, resources of
 * velmarin.exe and window identifiers. Plain macros, so that resource scripts include them too.
 * The application protocol's messages are in iface/appinterface.h, the language library's
 * menus, dialogs and texts in iface/corvolang_ids.h. */
#pragma once

/* Workbench commands (the command table, workbench/win32/commands.cpp). */
#define CMD_NEW 1000
#define CMD_OPEN 1001
#define CMD_PROJECT_FILES 1002
#define CMD_SAVE 1003
#define CMD_SAVE_AS 1004
#define CMD_SAVE_ALL 1006
#define CMD_DOC_INFO 1007
#define CMD_PRINT 1008
#define CMD_PRINTER_SETUP 1009
#define CMD_CLOSE 1010
#define CMD_EXIT 1011
#define CMD_VIEW_1013 1013
#define CMD_PAGE_VIEW 1014
#define CMD_VIEW_1015 1015
#define CMD_VIEW_1016 1016
#define CMD_VIEW_1017 1017
#define CMD_INFOBAR 1019
#define CMD_SYMBOLBAR 1020
#define CMD_FIND_DOCS 1023
#define CMD_REPLACE_DOCS 1025
#define CMD_CASCADE 1026
#define CMD_TILE_0 1027
#define CMD_ARRANGE 1028
#define CMD_TILE_1 1029
#define CMD_OPTIONS 1030
#define CMD_FONT 1031
#define CMD_COLOURS 1032
#define CMD_HELP 1033
#define CMD_ABOUT 1038
#define CMD_COMPILE 1041
#define CMD_MAKE 1042
#define CMD_BUILD 1043
#define CMD_OPEN_PROJECT 1044
#define CMD_NEW_PROJECT 1045
#define CMD_OPEN_PROJECT_FILE 1046
#define CMD_BUILD_SETTINGS 1047
#define CMD_NEXT_MESSAGE 1048
#define CMD_PREV_MESSAGE 1049
#define CMD_CUSTOMISE_SYMBOLS 1051
#define CMD_PATHS 1052
#define CMD_KEYBOARD 1053
#define CMD_FILE_TYPES 1054
#define CMD_KEY_OVERVIEW 1055
#define CMD_CLOSE_PROJECT 1056
#define CMD_CANCEL_BUILD 1057
#define CMD_NEXT_WINDOW 1058
#define CMD_CLOSE_2 1059

/* Commands of the menus beyond the workbench's own. */
#define CMD_APP_LAST 999          /* below 1000: the active document's application */
#define CMD_HELP_LAST 1123        /* command help is shown up to this number */
#define CMD_RECENT_FIRST 6000     /* 6000 + n opens recently used file n */
#define CMD_RECENT_LAST 6009
#define CMD_MDI_FIRST_CHILD 2000  /* the window popup lists document windows from here */

/* Internal frame commands. */
#define CMD_SWITCH_MENU 7000
#define CMD_CLOSE_MODELESS 7001
#define CMD_AUTOSAVE 7002         /* to a document window */
#define CMD_CHECK_FILES 7003
#define CMD_SHOW_BUILD_WINDOW 7004  /* creates or shows the build window */
#define CMD_CLEAR_BUILD_WINDOW 7005 /* empties it */

/* Messages to the frame window. */
#define WBM_BUILD_CHECK 1025      /* WM_USER + 1: the window-destruction hook's message */
#define WBM_OPTIONS_CHANGED 1033  /* WM_USER + 9: wParam application index, lParam procedure */

/* Resources of velmarin.exe. */
#define IDI_VELMARIN 102
#define IDB_LOGO 104              /* 436 x 340 */
#define IDB_MSG_BUTTON 105        /* 36 x 32 */
#define IDB_MSG_ANIMATION 106     /* 128 x 128: 16 frames of 32 x 32, four per row */
#define IDB_PROGRESS_EMPTY 111    /* 200 x 16 */
#define IDB_PROGRESS_HEAD 112     /* the bar's head: its rightmost 25 columns are used */

/* Help contexts of the workbench's dialogs. */
#define HELP_DOC_INFO 5037
#define HELP_NEW_DOCUMENT 5038
#define HELP_SAVE_MODIFIED 5041
#define HELP_FILE_DIALOGS 5043
#define HELP_OPTIONS 5087

/* Window identifiers. */
#define ID_PAGE_WINDOW 100
#define ID_MDI_CLIENT 0xCAC

/* WM_COPYDATA from a second start: the files of its command line (see win32/instance.cpp). */
#define WB_COPYDATA_OPEN 0x564C4F50 /* 'VLOP' */
/* Text for the build window, appended as a tool's output is (the build window is shown first). */
#define WB_COPYDATA_BUILD_OUTPUT 0x564C424F /* 'VLBO' */

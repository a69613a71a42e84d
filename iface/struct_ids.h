/* The numbers of the structogram editor: its commands and their flags, the resources of
 * struct.dll, and the texts and menu it takes from its language library figide.dll. Plain
 * defines, so that the resource scripts of both libraries include this header too. */
#ifndef STRUCT_EDITOR_IDS_H
#define STRUCT_EDITOR_IDS_H

/* Commands of the editor's command table. */
#define SCMD_DOWN 1
#define SCMD_UP 2
#define SCMD_RIGHT 3
#define SCMD_LEFT 4
#define SCMD_PAGE_UP 5
#define SCMD_PAGE_DOWN 6
#define SCMD_INSERT_CHAR 7
#define SCMD_DELETE 8
#define SCMD_SELECT_STRUCTURE 10
#define SCMD_END_SELECTION 11
#define SCMD_OPEN_REFINEMENT 12
#define SCMD_ENCLOSING_REFINEMENT 13
#define SCMD_TOP_LEVEL 14
#define SCMD_FIRST_CELL 15
#define SCMD_BACKSPACE 19
#define SCMD_CUT_ROW 22
#define SCMD_CUT_ROW_START 23
#define SCMD_CUT_ROW_END 24
#define SCMD_DELETE_CHAR 25
#define SCMD_PASTE_TEXT 26
#define SCMD_TEXT_START 27
#define SCMD_ROW_START 28
#define SCMD_SPLIT_TEXT 29
#define SCMD_DISSOLVE_STRUCTURE 31
#define SCMD_PASTE_STRUCTURES 32
#define SCMD_MAKE_REFINEMENT 33
#define SCMD_DISSOLVE_REFINEMENT 34
#define SCMD_CUT 38
#define SCMD_COPY 39
#define SCMD_SWAP_CASE 40
#define SCMD_COLUMN_MODE 41
#define SCMD_TEXT_END 42
#define SCMD_ROW_END 43
#define SCMD_NEXT_WORD 44
#define SCMD_PREVIOUS_WORD 45
#define SCMD_OVERWRITE 46
#define SCMD_CUT_WORD 47
#define SCMD_START_SELECTION 50
#define SCMD_SELECT_WORD 51
#define SCMD_GO_TO_LINE 52
#define SCMD_OVERVIEW 53
#define SCMD_REDRAW 54
#define SCMD_JOIN_TEXTS 55
#define SCMD_DOCUMENT_END 57
#define SCMD_COMPACT_LAYOUT 58
#define SCMD_UNDO 60  /* undo the last change */
#define SCMD_REDO 61  /* redo the change undone last */
#define SCMD_EXPORT 90              /* the displayed structogram as a picture (SVG or PNG) */
#define SCMD_INSERT_STRUCTURE 500
#define SCMD_INSERT_FIRST 501 /* the language module's Insert commands */
#define SCMD_INSERT_LAST 514

/* Flags of a command table entry. */
#define SCF_NEEDS_ELEMENT 0x01      /* needs a current element */
#define SCF_NEEDS_TEXT 0x02         /* needs a text position */
#define SCF_ENDS_SELECTION 0x04     /* ends any selection before running */
#define SCF_MODIFIES 0x08           /* modifies the document: the workbench is asked first */
#define SCF_ASSIGNABLE 0x10         /* offered for key assignment */
#define SCF_SELECTION_INSTEAD 0x20  /* with a text selection, the selection is deleted instead */
#define SCF_SELECTION_FIRST 0x40    /* with a text selection, it is deleted first, then this runs */
#define SCF_CHECKED 0x4000
#define SCF_AVAILABLE 0x8000

/* Resources of struct.dll. */
#define STRUCT_CURSOR_REFINEMENT 501
#define STRUCT_BITMAP_APPLICATION 502 /* 29 x 22, the editor in the workbench's lists */
#define STRUCT_CURSOR_STRUCTURE 503
#define STRUCT_CURSOR_TEXT 504
#define STRUCT_ICON_DOCUMENT 505
#define STRUCT_BITMAP_OVERVIEW 120    /* the overview's tree marks and check boxes, 105 x 17 */
#define STRUCT_STR_DEFAULT_TOOLS 1000 /* the default symbol bar (message 1041) */
#define STRUCT_STR_PRINT_FONT 2050    /* the default print font description */
#define STRUCT_STR_KEYS 3000          /* the settings keys follow from here (settings_keys.inc) */

/* The language library figide.dll: the document menu and the texts. A command's text (a
 * name, a vertical bar and a description) has the command's number. */
#define FIG_MENU_DOCUMENT 107
/* The settings notebook (110) in the workbench's options dialog: four owner-drawn tabs above
 * the frame 1025 of the page area; pages 108 general, 112 language options, 111 source layout,
 * 114 printing. */
#define FIG_DIALOG_NOTEBOOK 110
#define FIG_DIALOG_GENERAL 108
#define FIG_DIALOG_LANGUAGE 112
#define FIG_DIALOG_LAYOUT 111
#define FIG_DIALOG_PRINT_PAGE 114
#define FIG_TAB_FIRST 1012          /* tabs 1012 to 1015 for pages 0 to 3 */
#define FIG_NOTEBOOK_FRAME 1025
#define FIG_GEN_LINE_NUMBERS 1027
#define FIG_GEN_COLOURING 1029
#define FIG_GEN_BLANKS 1030
#define FIG_GEN_TOKENS 1031
#define FIG_GEN_WIDTH_SPIN 1086
#define FIG_GEN_WIDTH 115
#define FIG_LANG_CONSIDER_SYNTAX 1019
#define FIG_LANG_CONTRACT_FUNCTION 1020
#define FIG_LANG_CONTRACT_CASE 1021
#define FIG_LANG_EMPTY_LINE_SPLIT 1024
#define FIG_LANG_SINGLE_STATEMENT 1025
#define FIG_LANG_COND_COMPILE 1026
#define FIG_LAYOUT_LINE_SPIN 1081
#define FIG_LAYOUT_LINE 1016
#define FIG_LAYOUT_INDENT_SPIN 121
#define FIG_LAYOUT_INDENT 1017
#define FIG_LAYOUT_COMMENT_SPIN 1084
#define FIG_LAYOUT_COMMENT 1018
#define FIG_PRINT_WIDTH_SPIN 1081
#define FIG_PRINT_WIDTH 1005
#define FIG_PRINT_HEIGHT_SPIN 1082
#define FIG_PRINT_HEIGHT 1006
#define FIG_PRINT_DISTANCE_SPIN 1083
#define FIG_PRINT_DISTANCE 1007
#define FIG_PRINT_LINE_WIDTH_SPIN 1084
#define FIG_PRINT_LINE_WIDTH 1008
#define FIG_PRINT_SINGLE_PAGE 1051
#define FIG_PRINT_LINE_NUMBER 1052
#define FIG_PRINT_FONT_FIRST 1032   /* 1032 to 1036: text, keyword, defined word, string, comment */
/* The hidden style-code edits of the five font fields, in the same order. */
#define FIG_PRINT_STYLE_TEXT 1009
#define FIG_PRINT_STYLE_KEYWORD 1010
#define FIG_PRINT_STYLE_DEFINED 1011
#define FIG_PRINT_STYLE_STRING 1014
#define FIG_PRINT_STYLE_COMMENT 1015
/* The refinement overview's dialog and its controls. */
#define FIG_DIALOG_OVERVIEW 118
#define FIG_OVERVIEW_LIST 1061      /* owner-drawn, item data = the table index */
#define FIG_OVERVIEW_LEVEL_1 1012   /* levels 1 to 9: 1012 to 1020 */
#define FIG_OVERVIEW_ALL_LEVELS 1021
#define FIG_OVERVIEW_FILTER 1051    /* "FilterFunctionName" */
#define FIG_TEXT_SECTION 101        /* the editor's settings section */
#define FIG_TEXT_DISPLAY_NAME 102
#define FIG_TEXT_DESCRIPTION 103
#define FIG_TEXT_NEW_LABEL 104
#define FIG_TEXT_JOIN_TOO_LONG 105
#define FIG_TEXT_CANNOT_SPLIT 107
#define FIG_TEXT_NOT_A_REFINEMENT 108
#define FIG_TEXT_NOTHING_TO_DISSOLVE 109
#define FIG_TEXT_BOTH_BRANCHES 110
#define FIG_TEXT_BOTH_SWITCH_PARTS 111
#define FIG_TEXT_OUT_OF_MEMORY 112
#define FIG_TEXT_CLIPBOARD_EMPTY 113
#define FIG_TEXT_CANNOT_INSERT 114
#define FIG_TEXT_OUT_OF_RANGE 115   /* value, lowest, highest */
#define FIG_TEXT_KIND_ZERO 116      /* the name of document kind 0 */
#define FIG_TEXT_READING 117        /* the progress caption while a file is read */
#define FIG_TEXT_ONLY_TEXTS 118
#define FIG_TEXT_CANNOT_READ 121    /* the file name */
#define FIG_TEXT_LINE_TOO_LONG 122  /* the file name */
#define FIG_TEXT_TOO_DEEP 123       /* the file name */
#define FIG_TEXT_POOL_FULL 124      /* the file name */
#define FIG_TEXT_OPEN_COMMENT 125   /* the first line of the text */
#define FIG_TEXT_LINE_COUNT 1041    /* the line count */
/* The go-to-line dialog: the line count (text 1041) in 1042, the line in 1005 with its
 * up-down 1081. */
#define FIG_DIALOG_GO_TO_LINE 105
#define FIG_GOTO_COUNT 1042
#define FIG_GOTO_LINE 1005
#define FIG_GOTO_SPIN 1081
/* The print dialog and its controls. */
#define FIG_DIALOG_PRINT 115
#define FIG_PRINT_FROM 1005           /* page range, 1 to 999 */
#define FIG_PRINT_TO 1006
#define FIG_PRINT_CHOOSE 1013         /* marking refinements in the overview */
#define FIG_PRINT_PAGE_VIEW 1014
#define FIG_PRINT_ALL 1034            /* what is printed: all refinements, */
#define FIG_PRINT_SHOWN 1035          /* the one shown, */
#define FIG_PRINT_CHOSEN 1036         /* those chosen in the overview, */
#define FIG_PRINT_NONE 1037           /* none (only the index) */
#define FIG_PRINT_ALL_PAGES 1039
#define FIG_PRINT_SOME_PAGES 1040
#define FIG_PRINT_PRINTER 1041        /* the printer's name */
#define FIG_PRINT_CHOOSE_PRINTER 1042 /* another printer through the system's print dialog */
#define FIG_PRINT_INDEX 1051          /* index pages */
#define FIG_PRINT_FROM_SPIN 1081      /* the up-downs of the page range, where spinctl.dll is */
#define FIG_PRINT_TO_SPIN 1082
#define FIG_TEXT_PRINT_STATUS 126     /* page, file name, printer, port */
#define FIG_TEXT_PRINTING 127         /* the progress caption while pages are made */
#define FIG_TEXT_NO_ROOM 128          /* the margins leave no room for the rows of a page */
#define FIG_TEXT_PRINTER_ON 129       /* printer name, port: the printer line of the dialog */
/* The page view: two page windows (10, 20), the scroll bar, the line above the buttons, the
 * label of the pages shown. */
#define FIG_DIALOG_PAGE_VIEW 116
#define FIG_PAGE_LEFT 10
#define FIG_PAGE_RIGHT 20
#define FIG_PAGE_LINE 1043
#define FIG_PAGE_SCROLL 1044
#define FIG_PAGE_LABEL 1041
#define FIG_TEXT_PAGES 119            /* left and right page shown */
/* The margins dialog: left, right, top and bottom margin (mm), the header and footer switches;
 * the print dialog's and the page view's buttons that open it. */
#define FIG_DIALOG_MARGINS 117
#define FIG_MARGIN_LEFT 1005
#define FIG_MARGIN_RIGHT 1006
#define FIG_MARGIN_TOP 1007
#define FIG_MARGIN_BOTTOM 1008
#define FIG_MARGIN_FILE_NAME 1051
#define FIG_MARGIN_DATE 1052
#define FIG_MARGIN_PAGE_NUMBER 1053
#define FIG_MARGIN_SPIN_1 1081        /* the up-downs of the four margins: 1081 to 1084 */
#define FIG_PRINT_MARGINS 1015
#define FIG_PAGE_MARGINS 1013
#define FIG_TEXT_LEFT_TOO_SMALL 132   /* the smallest left margin (mm); keep the value? */
#define FIG_TEXT_TOP_TOO_SMALL 133
#define FIG_TEXT_RIGHT_TOO_SMALL 134
#define FIG_TEXT_BOTTOM_TOO_SMALL 135
#define FIG_TEXT_EXPORT_FAILED 130    /* the picture's file name */
#define FIG_TEXT_EXPORT_FILTER 131    /* the file dialog's types: name|pattern|name|pattern */

#endif

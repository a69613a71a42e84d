/* The numbers of the text editor: its commands and their flags, the resources of text.dll and
 * the texts it takes from its language library lexide.dll. Plain defines, so that the resource
 * scripts of both libraries include this header too. */
#ifndef TEXT_EDITOR_IDS_H
#define TEXT_EDITOR_IDS_H

/* Commands of the editor's command table. */
#define TCMD_DOWN 1
#define TCMD_UP 2
#define TCMD_RIGHT 3
#define TCMD_LEFT 4
#define TCMD_PAGE_UP 5
#define TCMD_PAGE_DOWN 6
#define TCMD_INSERT_CHAR 7
#define TCMD_DELETE 8
#define TCMD_BACKSPACE 9
#define TCMD_CUT_ROW 17
#define TCMD_CUT_ROW_LEFT 18
#define TCMD_CUT_ROW_RIGHT 19
#define TCMD_FILE_START 22
#define TCMD_ROW_START 23
#define TCMD_CUT 25
#define TCMD_COPY 26
#define TCMD_CHANGE_CASE 27
#define TCMD_COLUMN_MODE 28
#define TCMD_FILE_END 29
#define TCMD_ROW_END 30
#define TCMD_NEXT_WORD 31
#define TCMD_PREVIOUS_WORD 32
#define TCMD_OVERWRITE 33
#define TCMD_CUT_WORD 34
#define TCMD_START_SELECTION 37
#define TCMD_SELECT_WORD 38
#define TCMD_GO_TO_LINE 39
#define TCMD_PASTE 40
#define TCMD_UNDO 60 /* the same numbers as the structogram editor's */
#define TCMD_REDO 61

/* Flags of a command table entry. */
#define TCF_NEEDS_BLOCK 0x01       /* needs the current block */
#define TCF_NEEDS_TEXT 0x02        /* needs the cursor on the text */
#define TCF_ENDS_SELECTION 0x04    /* ends the selection first */
#define TCF_MODIFIES 0x08          /* changes the text: the workbench is asked first */
#define TCF_OFFERED 0x10           /* offered for key assignment and the symbol bar */
#define TCF_SELECTION_INSTEAD 0x20 /* with a selection, only the selection is deleted */
#define TCF_SELECTION_FIRST 0x40   /* with a selection, it is deleted first, then this runs */
#define TCF_CHECKED 0x4000
#define TCF_AVAILABLE 0x8000

/* Resources of text.dll. */
#define TEXT_BITMAP_APPLICATION 502
#define TEXT_CURSOR_TEXT 504
#define TEXT_ICON_DOCUMENT 505
/* text.dll's settings keys (its own string table: the same in every language). */
#define TEXT_KEY_SYNTAX_COLOURING 1001 /* "SyntaxColoring" */
#define TEXT_KEY_SEARCH_TOKEN 1002     /* "SearchToken" */
#define TEXT_KEY_WIDTH 1003            /* "Width" */
#define TEXT_KEY_PRINT_WIDTH 1004      /* "PrintWidth" */
#define TEXT_KEY_PRINT_HEIGHT 1005     /* "PrintHeight" */
#define TEXT_KEY_PRINT_FONT_TEXT 1006  /* "PrintFontText", then Keyword, Comment, Defined, String */
#define TEXT_KEY_PRINT_FONT_KEYWORD 1007
#define TEXT_KEY_PRINT_FONT_COMMENT 1008
#define TEXT_KEY_PRINT_FONT_DEFINED 1009
#define TEXT_KEY_PRINT_FONT_STRING 1010
#define TEXT_KEY_LEFT_MARGIN 1011      /* "LeftMargin", then Right, Top, Bottom */
#define TEXT_KEY_RIGHT_MARGIN 1012
#define TEXT_KEY_TOP_MARGIN 1013
#define TEXT_KEY_BOTTOM_MARGIN 1014
#define TEXT_KEY_PRINT_FILENAME 1015   /* "PrintFilename" */
#define TEXT_KEY_PRINT_DATE 1016       /* "PrintDate" */
#define TEXT_KEY_PRINT_PAGE_NO 1017    /* "PrintPageNo" */
#define TEXT_STR_DEFAULT_PRINT_FONT 2050 /* "Courier New,Standard,100%,0" */

/* Texts of lexide.dll that the editor core shows or uses. */
#define TEXT_STR_NO_MEMORY 110        /* "Es ist kein Speicher mehr vorhanden." */
#define TEXT_STR_CLIPBOARD_EMPTY 111  /* "In der Zwischenablage ist kein Text vorhanden." */
#define TEXT_STR_OUT_OF_RANGE 112     /* "Der eingegebene Zahlenwert ( %d ) ist ..." */
#define TEXT_STR_KIND 114             /* "C-Quelltext" */
#define TEXT_STR_OPENING 116          /* "Textdatei wird geöffnet ...." */
#define TEXT_STR_MANY_ROWS 117        /* "Es sind mehr als 32000 Zeilen ..." */
#define TEXT_STR_FORMATTING 120       /* "Der Text wird formatiert ...." */
/* Texts beyond the table of the language library; each takes the file name for its %s. */
#define TEXT_STR_UTF8_FOREIGN 130     /* UTF-8 with characters outside code page 1252: read-only */
#define TEXT_STR_BINARY 131           /* the file holds zero bytes: read-only */
#define TEXT_STR_TOO_LARGE 132        /* the file does not fit into the editor's memory */
#define TEXT_STR_CANNOT_READ 133      /* the file cannot be read (reload: the text stays) */
#define TEXT_STR_READ_ONLY 135        /* a change was tried in a read-only document (its file) */

#ifndef TEXT_STR_CANNOT_SAVE
#define TEXT_STR_CANNOT_SAVE 134      /* the file cannot be written: the old one is intact */
#endif

/* lexide.dll: the document menu and the dialogs. */
#define LEX_MENU_DOCUMENT 109
#define LEX_DIALOG_GO_TO_LINE 105
#define LEX_DIALOG_GENERAL_PAGE 108
#define LEX_DIALOG_NOTEBOOK 110
#define LEX_DIALOG_EMPTY_PAGE_1 111
#define LEX_DIALOG_EMPTY_PAGE_2 112
#define LEX_DIALOG_PRINT_PAGE 114
#define LEX_DIALOG_PRINT 115
#define LEX_DIALOG_PAGE_VIEW 116
#define LEX_DIALOG_MARGINS 117
#define LEX_DIALOG_PRINT_FONT 506
#define LEX_HELP_PRINT_FONT 5151 /* the help of the print font dialog */

/* Controls of the go-to-line dialog (105) and its help context. */
#define LEX_GOTO_EDIT 1008
#define LEX_GOTO_UPDOWN 1081
#define LEX_GOTO_FORMAT 1041 /* hidden: "... %d Zeilen" */
#define LEX_GOTO_COUNT 1042  /* the formatted row count */
#define LEX_GOTO_LABEL 1201
#define LEX_HELP_GO_TO_LINE 5075

/* Controls of the print dialog (115), the page view (116) and the margins dialog (117), and
 * their help contexts. */
#define LEX_PRINT_FROM 1008
#define LEX_PRINT_TO 1009
#define LEX_PRINT_FROM_SPIN 1081
#define LEX_PRINT_TO_SPIN 1082
#define LEX_PRINT_MARGINS 1015
#define LEX_PRINT_OPTIONS 1016
#define LEX_PRINT_PAGE_VIEW 1018
#define LEX_PRINT_ALL_PAGES 1039
#define LEX_PRINT_SOME_PAGES 1040
#define LEX_PRINT_PRINTER 1041
#define LEX_HELP_PRINT 5105
#define LEX_PAGE_LEFT 10
#define LEX_PAGE_RIGHT 20
#define LEX_PAGE_MARGINS 1017
#define LEX_PAGE_OPTIONS 1018
#define LEX_PAGE_LABEL 1041
#define LEX_PAGE_LINE 1043
#define LEX_PAGE_SCROLL 1044
#define LEX_TEXT_PAGES 119 /* the page view's label: lexide has no such text */
#define LEX_MARGIN_LEFT 1008 /* then right 1009, top 1010, bottom 1011 */
#define LEX_MARGIN_SPIN 1081 /* then 1082, 1083, 1084 */
#define LEX_MARGIN_FILE_NAME 1051
#define LEX_MARGIN_DATE 1052
#define LEX_MARGIN_PAGE_NUMBER 1053
#define LEX_HELP_MARGINS 5106

/* The other texts of lexide.dll. */
#define LEX_TEXT_SECTION 101
#define LEX_TEXT_DISPLAY_NAME 102
#define LEX_TEXT_DESCRIPTION 103
#define LEX_TEXT_NEW_LABEL 104
#define LEX_TEXT_KIND_ASCII 113
#define LEX_TEXT_KIND_INI 115
#define LEX_TEXT_LEFT_MARGIN 122
#define LEX_TEXT_BOTTOM_MARGIN 123
#define LEX_TEXT_TOP_MARGIN 124
#define LEX_TEXT_RIGHT_MARGIN 125
#define LEX_TEXT_PRINT_STATUS 126
#define LEX_TEXT_PRINTING 127
#define LEX_TEXT_NO_ROOM 128       /* the margins leave no room for a row: nothing printed */

#endif

/* The numbers of the text editor: its commands, the resources of text.dll, and the menu,
 * dialogs, controls and texts it takes from its language library lexide.dll. Plain defines,
 * so that the resource scripts of both libraries include this header too. */
#ifndef TEXT_EDITOR_IDS_H
#define TEXT_EDITOR_IDS_H

/* Commands of the editor's command table (the texts of lexide carry the same numbers). */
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
#define TCMD_CASE 27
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
#define TCMD_UNDO 41  /* undo the last change */
#define TCMD_REDO 42  /* redo the change undone last */

/* text.dll's own resources. */
#define TEXT_BITMAP_APPLICATION 502
#define TEXT_CURSOR_TEXT 504
#define TEXT_ICON_DOCUMENT 505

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

/* Controls of the go-to-line dialog (105). */
#define LEX_GOTO_EDIT 1008
#define LEX_GOTO_UPDOWN 1081
#define LEX_GOTO_FORMAT 1041 /* hidden: "... %d Zeilen" */
#define LEX_GOTO_COUNT 1042  /* the formatted row count */
#define LEX_GOTO_LABEL 1201
#define LEX_HELP_GO_TO_LINE 5075

/* lexide.dll's texts 101 to 127 (1 to 40 are the commands' "name|help"). */
#define LEX_TEXT_SECTION 101
#define LEX_TEXT_DISPLAY_NAME 102
#define LEX_TEXT_DESCRIPTION 103
#define LEX_TEXT_NEW_LABEL 104
#define LEX_TEXT_NO_MEMORY 110
#define LEX_TEXT_CLIPBOARD_EMPTY 111
#define LEX_TEXT_OUT_OF_RANGE 112
#define LEX_TEXT_KIND_ASCII 113
#define LEX_TEXT_KIND_C 114
#define LEX_TEXT_KIND_INI 115
#define LEX_TEXT_OPENING 116
#define LEX_TEXT_TOO_MANY_ROWS 117
#define LEX_TEXT_FORMATTING 120
#define LEX_TEXT_LEFT_MARGIN 122
#define LEX_TEXT_BOTTOM_MARGIN 123
#define LEX_TEXT_TOP_MARGIN 124
#define LEX_TEXT_RIGHT_MARGIN 125
#define LEX_TEXT_PRINT_STATUS 126
#define LEX_TEXT_PRINTING 127
/* Texts of this system beyond the classic set: reading and writing failures, UTF-8. */
#define LEX_TEXT_CANNOT_READ 130
#define LEX_TEXT_CANNOT_WRITE 131
#define LEX_TEXT_NOT_1252 132
#define LEX_TEXT_NOT_AVAILABLE 133

#endif

/* The numbers of the language interface: requests of PRGLANGINTERFACE, the Insert commands,
 * the module's texts and menus, and the colour classes. Plain defines, so that the resource
 * script includes this header as well. */
#ifndef LANGC_IDS_H
#define LANGC_IDS_H

/* Requests of PRGLANGINTERFACE. */
#define LANGC_REQ_INSERT 3          /* number: command 501..514, pointer: insert record */
#define LANGC_REQ_TEXT 4            /* number: text number, pointer: buffer of 256 bytes */
#define LANGC_REQ_MENU 5            /* the Insert menu (menu 1) */
#define LANGC_REQ_DOC_TYPES 6       /* the document type list */
#define LANGC_REQ_FILTER 7          /* pointer: buffer of 256 bytes for text 516 */
#define LANGC_REQ_BLANKS 8          /* number: buffer size, pointer: buffer (text 601) */
#define LANGC_REQ_TOKENS 9          /* number: buffer size, pointer: buffer (text 600) */
#define LANGC_REQ_COLOUR_ELEMENT 10 /* number: last row to colour, pointer: element */
#define LANGC_REQ_ELEMENT_MODE 11   /* number: first row, pointer: 1 incremental, 0 full */
#define LANGC_REQ_RECOLOUR 12       /* number: last row to recolour, pointer: first text block */
#define LANGC_REQ_CHANGE 13         /* number: changed row, pointer: signed byte delta */
#define LANGC_REQ_COLOUR_BLOCKS 14  /* number: 1 only this block, 0 and all following */
#define LANGC_REQ_COMMANDS 15       /* the list of Insert commands */
#define LANGC_REQ_OPTIONS 16        /* pointer: the option block (22 bytes) */

/* The Insert commands. */
#define LANGC_CMD_BLOCK 501
#define LANGC_CMD_FUNCTION 503
#define LANGC_CMD_IFDEF 504
#define LANGC_CMD_IF 505
#define LANGC_CMD_FOR 506
#define LANGC_CMD_DO_WHILE 507
#define LANGC_CMD_WHILE 508
#define LANGC_CMD_SWITCH 509
#define LANGC_CMD_CASE 510
#define LANGC_CMD_BREAK 511
#define LANGC_CMD_RETURN 512
#define LANGC_CMD_TEXT 513
#define LANGC_CMD_COMMENT 514

/* Texts of the module (501 to 514 are the command texts "name|description"). */
#define LANGC_TEXT_DOC_TYPE 515     /* the document type name */
#define LANGC_TEXT_FILTER 516       /* the file dialog filter */
#define LANGC_TEXT_TOKENS 600       /* the token separators */
#define LANGC_TEXT_BLANKS 601       /* the blank separators */
#define LANGC_TEXT_RESTRUCTURE 602  /* the restructuring question */

/* Menus: the Insert menu in German and with an English title. */
#define LANGC_MENU_INSERT 1
#define LANGC_MENU_INSERT_EN 2

/* Colour classes of text bytes. */
#define LANGC_CLASS_PLAIN 0
#define LANGC_CLASS_KEYWORD 7
#define LANGC_CLASS_BLOCK_COMMENT 8
#define LANGC_CLASS_USER_WORD 9
#define LANGC_CLASS_LINE_COMMENT 10
#define LANGC_CLASS_STRING 11

#endif

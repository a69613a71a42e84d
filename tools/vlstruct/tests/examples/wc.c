/* Counts lines, words and characters of its input. */
#include <stdio.h>

int main(void)
{
    /* c is an int so that EOF stays distinct from every character. */
    int c, lines = 0, words = 0, chars = 0, inword = 0;
    while ((c = getchar()) != EOF) {
        chars++;
        if (c == '\n')
            lines++;
        if (c == ' ' || c == '\n' || c == '\t') {
            inword = 0;
        } else if (!inword) {
            /* Set at a word's first character, so "ab  c" counts 2 words. */
            inword = 1;
            words++;
        }
    }
    printf("%d %d %d\n", lines, words, chars);
    return 0;
}

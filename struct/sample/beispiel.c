/* Beispiel: eine kleine Tabelle von Messwerten, sortiert, ausgewertet und ausgegeben.
 * make run öffnet diese Datei als Struktogramm. */
#include <stdio.h>
#include <string.h>

#define ANZAHL 12

static int werte[ANZAHL] = {17, 4, 23, 8, 15, 42, 16, 11, 3, 30, 9, 27};

/* Sortiert die Werte aufsteigend (Einfügen in den sortierten Anfang). */
void sortieren(int *feld, int n)
{
    int i, j, wert;

    for (i = 1; i < n; i++) {
        wert = feld[i];
        j = i - 1;
        while (j >= 0 && feld[j] > wert) {
            feld[j + 1] = feld[j];
            j--;
        }
        feld[j + 1] = wert;
    }
}

/* Der Mittelwert der Werte, auf ganze Zahlen gerundet. */
int mittelwert(const int *feld, int n)
{
    int i, summe = 0;

    if (n == 0)
        return 0;
    for (i = 0; i < n; i++)
        summe += feld[i];
    return (summe + n / 2) / n;
}

/* Ordnet einen Wert einer von vier Klassen zu. */
const char *klasse(int wert)
{
    switch (wert / 10) {
    case 0:
        return "klein";
    case 1:
        return "mittel";
    case 2:
        return "gross";
    default:
        return "sehr gross";
    }
}

int main(void)
{
    int i, m;
    char zeile[80];

    sortieren(werte, ANZAHL);
    m = mittelwert(werte, ANZAHL);
    printf("Mittelwert: %d\n", m);
    i = 0;
    do {
        sprintf(zeile, "%3d  %s", werte[i], klasse(werte[i]));
        if (werte[i] > m)
            strcat(zeile, "  (ueber dem Mittel)");
        else if (werte[i] == m)
            strcat(zeile, "  (genau das Mittel)");
        puts(zeile);
        i++;
    } while (i < ANZAHL);
#ifdef AUSFUEHRLICH
    printf("%d Werte ausgegeben\n", ANZAHL);
#endif
    return 0;
}

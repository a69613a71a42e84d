/* One of every structure. */
int kinds(int n)
{
    int i, s = 0;
#ifdef TRACE
    printf("kinds(%d)\n", n);
#else
    s = 1;
#endif
    /* Without TRACE, n = 3 makes s 1 + 0 + 1 + 2 = 4, then 3, then -3, and returns -6. */
    for (i = 0; i < n; i++)
        s += i;
    do {
        s--;
    } while (s > 100);
    switch (n) {
    case 1:
        s = 0;
        break;
    default:
        s = -s;
    }
    {
        int t = s;
        s = t * 2;
    }
    return s;
}

# The table of the one day holds the day of the Windows build's log line by
# line (a log of the first version, as linux_school_year/check.sh says).
{
  printf '\xEF\xBB\xBF'
  printf '%s\r\n' \
    'Dátum;Óra;Hiányzó;Mód;Helyettes;Szakszerű;Osztály;Csoport;Tárgy;Tárgy neve;Terem;Megjegyzés' \
    '2026-12-14;1;AAA;helyettesítés;BBB;igen;9.A;9.A;mat;mat;101;' \
    '2026-12-14;2;AAA;helyettesítés;BBB;igen;9.A;9.A;mat;mat;101;' \
    '2026-12-14;3;AAA;helyettesítés;CCC;nem;9.B;9.B;mat;mat;102;' \
    '2026-12-14;4;AAA;elmarad;;;9.A;9.A;fiz;fiz;101;' \
    '2026-12-14;4;AAA;helyettesítés;CCC;nem;9.B;9.B;ang;ang;305;'
} >expected.csv
bash "$TESTS_DIR/same_bytes.sh" expected.csv helyettesitesek/2026-12-14_2026-12-14.csv

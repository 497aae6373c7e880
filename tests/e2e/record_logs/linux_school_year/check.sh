# The year's table holds the day of the Linux build's log line by line; a
# log of the first version keeps no subject's name (the short one stands
# there) and no group (it comes from the lesson as the week grid showed it).
{
  printf '\xEF\xBB\xBF'
  printf '%s\r\n' \
    'Dátum;Óra;Hiányzó;Mód;Helyettes;Szakszerű;Osztály;Csoport;Tárgy;Tárgy neve;Terem;Megjegyzés' \
    '2026-12-14;1;AAA;helyettesítés;BBB;igen;9.A;9.A;mat;mat;101;' \
    '2026-12-14;2;AAA;helyettesítés;BBB;igen;9.A;9.A;mat;mat;101;' \
    '2026-12-14;3;AAA;elmarad;;;9.B;9.B;mat;mat;102;' \
    '2026-12-14;4;AAA;helyettesítés;EEE;nem;9.A;9.A;fiz;fiz;101;' \
    '2026-12-14;4;AAA;helyettesítés;CCC;nem;9.B;9.B;ang;ang;305;'
} >expected.csv
bash "$TESTS_DIR/same_bytes.sh" expected.csv helyettesitesek/2026-09-01_2027-08-31.csv

# Menu 7 only read the log.
cmp -s naplo.before helyettesitesek/naplo.sqlite

# A file in the log's place that is no log.
mkdir helyettesitesek
printf 'not a log\n' >helyettesitesek/naplo.sqlite
cp helyettesitesek/naplo.sqlite naplo.before

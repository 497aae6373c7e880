# Another file where the log would be.
mkdir helyettesitesek
printf 'bevásárlólista\n' >helyettesitesek/naplo.sqlite
cp helyettesitesek/naplo.sqlite naplo.before

# The folder is as it was.
[[ -d helyettesitesek/naplo.sqlite && -z $(ls -A helyettesitesek/naplo.sqlite) ]] || { echo "the folder changed"; exit 1; }
[[ $(ls -A helyettesitesek) == naplo.sqlite ]] || { echo "beside it: $(ls -A helyettesitesek)"; exit 1; }

# The log is as it was, and nothing stands beside it.
cmp -s naplo.before helyettesitesek/naplo.sqlite || { echo "the log changed"; exit 1; }
[[ $(ls -A helyettesitesek) == naplo.sqlite ]] || { echo "beside the log: $(ls -A helyettesitesek)"; exit 1; }

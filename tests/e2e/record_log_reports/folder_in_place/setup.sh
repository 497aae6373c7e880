# A folder of the log's name.
mkdir -p helyettesitesek/naplo.sqlite

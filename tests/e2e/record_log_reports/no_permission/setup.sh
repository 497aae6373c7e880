# A log in a folder that may be read and not written.
mkdir helyettesitesek
cp "$TESTS_DIR/fixtures/logs/written_on_linux.sqlite" helyettesitesek/naplo.sqlite
chmod 644 helyettesitesek/naplo.sqlite
chmod 555 helyettesitesek
cp helyettesitesek/naplo.sqlite naplo.before

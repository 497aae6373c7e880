# A log written by the linux build.
mkdir helyettesitesek
cp "$TESTS_DIR/fixtures/logs/written_on_linux.sqlite" helyettesitesek/naplo.sqlite

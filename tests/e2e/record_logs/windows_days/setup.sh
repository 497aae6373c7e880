# A log written by the windows build.
mkdir helyettesitesek
cp "$TESTS_DIR/fixtures/logs/written_on_windows.sqlite" helyettesitesek/naplo.sqlite

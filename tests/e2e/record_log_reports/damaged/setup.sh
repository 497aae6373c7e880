# A log whose pages after the first are overwritten.
mkdir helyettesitesek
python3 -c "
import sys
log = bytearray(open(sys.argv[1], 'rb').read())
log[4096:] = bytes([0xA5]) * (len(log) - 4096)
sys.stdout.buffer.write(log)
" "$TESTS_DIR/fixtures/logs/written_on_linux.sqlite" >helyettesitesek/naplo.sqlite
cp helyettesitesek/naplo.sqlite naplo.before

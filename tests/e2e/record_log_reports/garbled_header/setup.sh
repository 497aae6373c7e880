# A file that starts as a database does and goes on as none does.
mkdir helyettesitesek
python3 -c "
import sys
sys.stdout.buffer.write(b'SQLite format 3\x00' + bytes((i * 37 + 11) % 256 for i in range(4080)))
" >helyettesitesek/naplo.sqlite
cp helyettesitesek/naplo.sqlite naplo.before

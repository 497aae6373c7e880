# A log of a version this program does not know yet.
mkdir helyettesitesek
python3 -c "
import sqlite3
log = sqlite3.connect('helyettesitesek/naplo.sqlite')
log.execute('PRAGMA application_id = 1885695094')
log.execute('PRAGMA user_version = 3')
log.execute('CREATE TABLE day (date TEXT PRIMARY KEY, saved_at TEXT, note TEXT)')
log.commit()
log.close()
"
cp helyettesitesek/naplo.sqlite naplo.before

# A cover log, as menu 8 writes it (version 2): BBB covered on three days
# of December before the 14th; CCC five times in November, and four times
# on the 14th itself (which is the day menu 7 plans first, so that those
# count only for a later day).
mkdir helyettesitesek
python3 - <<'PY'
import sqlite3
log = sqlite3.connect('helyettesitesek/naplo.sqlite')
log.executescript('''
CREATE TABLE day (date TEXT NOT NULL PRIMARY KEY, saved_at TEXT NOT NULL,
  revision INTEGER NOT NULL CHECK (revision >= 1));
CREATE TABLE away (date TEXT NOT NULL REFERENCES day (date) ON DELETE CASCADE,
  rank INTEGER NOT NULL, code TEXT NOT NULL,
  first_period INTEGER NOT NULL CHECK (first_period BETWEEN 1 AND 9),
  last_period INTEGER NOT NULL CHECK (last_period BETWEEN first_period AND 9),
  PRIMARY KEY (date, rank));
CREATE TABLE class_away (date TEXT NOT NULL REFERENCES day (date) ON DELETE CASCADE,
  rank INTEGER NOT NULL, name TEXT NOT NULL,
  first_period INTEGER NOT NULL CHECK (first_period BETWEEN 1 AND 9),
  last_period INTEGER NOT NULL CHECK (last_period BETWEEN first_period AND 9),
  PRIMARY KEY (date, rank));
CREATE TABLE line (date TEXT NOT NULL REFERENCES day (date) ON DELETE CASCADE,
  position INTEGER NOT NULL, period INTEGER NOT NULL CHECK (period BETWEEN 1 AND 9),
  lesson TEXT NOT NULL, cell TEXT NOT NULL, subject TEXT NOT NULL,
  subject_name TEXT NOT NULL, group_name TEXT NOT NULL, classes TEXT NOT NULL,
  rooms TEXT NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('cover', 'cancelled', 'held', 'merged', 'class_away')),
  substitute TEXT NOT NULL, qualified INTEGER NOT NULL CHECK (qualified IN (0, 1)),
  note TEXT NOT NULL, mark TEXT NOT NULL CHECK (mark IN ('', 'new', 'changed')),
  PRIMARY KEY (date, position));
CREATE TABLE absent (date TEXT NOT NULL, position INTEGER NOT NULL, rank INTEGER NOT NULL,
  code TEXT NOT NULL, PRIMARY KEY (date, position, rank),
  FOREIGN KEY (date, position) REFERENCES line (date, position) ON DELETE CASCADE);
CREATE TABLE holder (date TEXT NOT NULL, position INTEGER NOT NULL, rank INTEGER NOT NULL,
  code TEXT NOT NULL, PRIMARY KEY (date, position, rank),
  FOREIGN KEY (date, position) REFERENCES line (date, position) ON DELETE CASCADE);
PRAGMA application_id = 1885695094;
PRAGMA user_version = 2;
''')
def day(date, substitute, lines):
    log.execute('INSERT INTO day VALUES (?, ?, 1)', (date, date + ' 07:30:00'))
    log.execute("INSERT INTO away VALUES (?, 1, 'AAA', 1, 9)", (date,))
    for position in range(1, lines + 1):
        log.execute("INSERT INTO line VALUES (?, ?, ?, '9.A (mat), terem: 101', '9.A (mat)',"
                    " 'mat', 'Matematika', '9.A', '9.A', '101', 'cover', ?, 1, '', '')",
                    (date, position, position, substitute))
        log.execute("INSERT INTO absent VALUES (?, ?, 1, 'AAA')", (date, position))
day('2026-11-30', 'CCC', 5)
day('2026-12-07', 'BBB', 1)
day('2026-12-08', 'BBB', 1)
day('2026-12-09', 'BBB', 1)
day('2026-12-14', 'CCC', 4)
log.commit()
log.close()
PY
cp helyettesitesek/naplo.sqlite naplo.before

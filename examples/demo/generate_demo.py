#!/usr/bin/env python3
"""Generate the demo school's timetable exports for pelvida.

Writes, next to this script:

    asc/asc.xml     the ordinary school day (periods 1-7), windows-1250
    asc/asc_du.xml  the afternoon (its periods 1-2 are the day's 8-9), UTF-8

The school ("Demo Gimnázium") is made up: 30 teachers, 12 classes, about
two dozen rooms and a full week of lessons with no teacher, room or class
booked twice in one period.  The weekly grid is found by a small seeded
local search, so every run writes the very same bytes.

Standard library only.  Run from anywhere:

    python3 examples/demo/generate_demo.py

and then start pelvida from examples/demo/ (it reads ./asc/*.xml).
"""

import math
import os
import random
import sys
import xml.etree.ElementTree as ET

SEED = 20240902
HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "asc")
MAIN_FILE = os.path.join(OUT_DIR, "asc.xml")
AFTERNOON_FILE = os.path.join(OUT_DIR, "asc_du.xml")

DAYS = 5
PERIODS = 7
DAY_CODES = ["H", "K", "Sz", "Cs", "P"]
DAY_NAMES = ["Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek"]
BELL = [("8:00", "8:45"), ("8:55", "9:40"), ("9:55", "10:40"),
        ("10:50", "11:35"), ("11:45", "12:30"), ("12:40", "13:25"),
        ("13:35", "14:20")]
BELL_AFTERNOON = [("14:30", "15:15"), ("15:25", "16:10")]


def day_string(day):
    """'00100' for Wednesday: one '1' at the day's position."""
    return "".join("1" if d == day else "0" for d in range(DAYS))


# ---------------------------------------------------------------------------
# School data
# ---------------------------------------------------------------------------

# Subjects: key, id, name, short.
SUBJECTS = [
    ("mat", "S01", "Matematika", "mat"),
    ("nyelvtan", "S02", "Magyar nyelv", "nyelvtan"),
    ("irod", "S03", "Irodalom", "irod"),
    ("tori", "S04", "Történelem", "töri"),
    ("angol", "S05", "Angol nyelv", "angol"),
    ("nemet", "S06", "Német nyelv", "német"),
    ("fiz", "S07", "Fizika", "fiz"),
    ("kem", "S08", "Kémia", "kém"),
    ("bio", "S09", "Biológia", "bio"),
    ("foci", "S10", "Földrajz", "föci"),
    ("tesi", "S11", "Testnevelés", "tesi"),
    ("info", "S12", "Informatika", "info"),
    ("enek", "S13", "Ének-zene", "ének"),
    ("rajz", "S14", "Rajz és vizuális kultúra", "rajz"),
    ("ofo", "S15", "Osztályfőnöki", "ofő"),
    ("mutori", "S16", "Művészettörténet", "művtöri"),
    ("etika", "S17", "Etika", "etika"),
    ("drama", "S18", "Dráma és színház", "dráma"),
]
SUBJECT_ID = {key: sid for key, sid, _, _ in SUBJECTS}

# Teachers: id, short code, last name, first name, gender, subjects taught.
# The first five codes belong to the school's management and the staff who
# are never sent to cover a lesson; DLM is on long leave and PAP is a trainee
# without lessons of his own yet.
TEACHERS = [
    ("T01", "ANB", "Antal", "Borbála", "F", ["magyar", "tori", "drama"]),
    ("T02", "BKR", "Bakos", "Krisztina", "F", ["angol"]),
    ("T03", "CSZ", "Csizmadia", "Zoltán", "M", ["mat", "info"]),
    ("T04", "DLM", "Dallos", "Lilla Mária", "F", []),
    ("T05", "JÓZ", "Józsa", "Zoltán", "M", ["tesi"]),
    ("T06", "FEK", "Fekete", "Katalin", "F", ["mat", "fiz"]),
    ("T07", "HOR", "Horváth", "Gábor", "M", ["info", "mat"]),
    ("T08", "KIS", "Kiss", "Éva", "F", ["magyar", "nemet"]),
    ("T09", "NAG", "Nagy", "Ferenc", "M", ["mat", "fiz"]),
    ("T10", "SZA", "Szabó", "Ildikó", "F", ["angol", "nemet"]),
    ("T11", "TÓT", "Tóth", "Péter", "M", ["tori", "foci", "etika", "magyar"]),
    ("T12", "VAR", "Varga", "Zsuzsanna", "F", ["magyar", "enek"]),
    ("T13", "MOL", "Molnár", "Tamás", "M", ["tesi", "foci"]),
    ("T14", "NÉM", "Németh", "Judit", "F", ["nemet", "angol"]),
    ("T15", "FAR", "Farkas", "László", "M", ["kem", "bio"]),
    ("T16", "BAL", "Balogh", "Anikó", "F", ["angol"]),
    ("T17", "PAP", "Papp", "Gergely", "M", []),
    ("T18", "TAK", "Takács", "Erzsébet", "F", ["bio", "kem"]),
    ("T19", "JUH", "Juhász", "Ákos", "M", ["tesi"]),
    ("T20", "LAK", "Lakatos", "Ágnes", "F", ["tesi", "bio"]),
    ("T21", "MÉS", "Mészáros", "Bence", "M", ["info", "fiz", "mat"]),
    ("T22", "OLA", "Oláh", "Dóra", "F", ["angol", "magyar"]),
    ("T23", "SIM", "Simon", "Győző", "M", ["tori", "magyar", "etika"]),
    ("T24", "RÁC", "Rácz", "Enikő", "F", ["rajz", "mutori", "magyar", "drama"]),
    ("T25", "SZŰ", "Szűcs", "Tünde", "F", ["nemet", "magyar"]),
    ("T26", "HAJ", "Hajdu", "Orsolya", "F", ["angol", "tori"]),
    ("T27", "LUK", "Lukács", "Levente", "M", ["info", "mat"]),
    ("T28", "GAL", "Gál", "Tibor", "M", ["tesi", "tori"]),
    ("T29", "KOV", "Kovács", "Richárd", "M", ["mat", "fiz"]),
    ("T30", "BOD", "Bodnár", "Viktória", "F", ["angol", "nemet"]),
]
MANAGEMENT = ["ANB", "BKR", "CSZ", "DLM", "JÓZ"]
TEACHER_BY_ID = {t[0]: t for t in TEACHERS}

# Classrooms: id, short, name, building, capacity.
ROOMS = [
    ("R01", "101", "101-es terem", "B1", 32),
    ("R02", "102", "102-es terem", "B1", 32),
    ("R03", "103", "103-as terem", "B1", 32),
    ("R04", "104", "104-es terem", "B1", 32),
    ("R05", "105", "105-ös terem", "B1", 32),
    ("R06", "106", "106-os terem", "B1", 32),
    ("R07", "107", "107-es kisterem", "B1", 16),
    ("R08", "201", "201-es terem", "B1", 32),
    ("R09", "202", "202-es terem", "B1", 32),
    ("R10", "203", "203-as terem", "B1", 32),
    ("R11", "204", "204-es terem", "B1", 32),
    ("R12", "205", "205-ös terem", "B1", 32),
    ("R13", "206", "206-os terem", "B1", 32),
    ("R14", "nyelvi", "Nyelvi labor", "B1", 16),
    ("R15", "fiz", "Fizika előadó", "B1", 34),
    ("R16", "kémia", "Kémia labor", "B1", 32),
    ("R17", "info1", "Informatika 1", "B1", 17),
    ("R18", "info2", "Informatika 2", "B1", 17),
    ("R19", "könyvt", "Könyvtár & olvasóterem", "B1", 20),
    ("R20", "díszt", "Díszterem", "B1", 120),
    ("R21", "tesi", "Nagy tornaterem", "B2", 40),
    ("R22", "kistesi", "Kis tornaterem", "B2", 20),
    ("R23", "kondi", "Kondicionáló terem", "B2", 16),
    ("R24", "U", "Udvar", "B2", 60),
]
ROOM_BY_SHORT = {r[1]: r[0] for r in ROOMS}

# Rooms shared out per period among the lessons that need "one of them".
POOLS = {
    "gym": ["tesi", "kistesi", "kondi", "U"],
    "info": ["info1", "info2"],
    "extra": ["nyelvi", "107", "könyvt"],
}

# Classes: id, name, home room.
CLASSES = []
for _i, _grade in enumerate([9, 10, 11, 12]):
    for _j, _letter in enumerate("ABC"):
        _n = len(CLASSES)
        _home = ["101", "102", "103", "104", "105", "106",
                 "201", "202", "203", "204", "205", "206"][_n]
        CLASSES.append(("C%02d" % (_n + 1), "%d.%s" % (_grade, _letter),
                        _grade, _home))

# Weekly curriculum per grade: (subject, periods a week, mode).
#   whole   one lesson for the whole class
#   lang    the class splits into two language groups, two teachers at once
#   gym     boys and girls apart, two teachers at once
#   halves  the class in two halves, two teachers at once
#   both    one lesson for the two halves together (named by both groups)
#   co      whole class, two teachers in the room
_LOWER = [("mat", 4, "whole"), ("nyelvtan", 1, "whole"),
          ("irod", 3, "whole"), ("tori", 2, "whole"),
          ("angol", 3, "lang"), ("nemet", 3, "whole"),
          ("fiz", 2, "whole"), ("kem", 2, "whole"), ("bio", 2, "whole"),
          ("foci", 2, "whole"), ("tesi", 3, "gym"),
          ("info", 2, "halves"), ("enek", 1, "both"),
          ("rajz", 1, "whole"), ("drama", 1, "whole"), ("ofo", 1, "whole")]
CURRICULUM = {
    9: _LOWER,
    10: _LOWER,
    11: [("mat", 4, "whole"), ("nyelvtan", 1, "whole"),
         ("irod", 4, "whole"), ("tori", 3, "whole"),
         ("angol", 3, "lang"), ("nemet", 3, "halves"),
         ("fiz", 2, "whole"), ("kem", 2, "whole"), ("bio", 2, "whole"),
         ("tesi", 3, "gym"), ("info", 2, "co"), ("rajz", 1, "whole"),
         ("etika", 1, "whole"), ("ofo", 1, "whole")],
    12: [("mat", 4, "whole"), ("nyelvtan", 1, "whole"),
         ("irod", 4, "whole"), ("tori", 3, "whole"),
         ("angol", 3, "lang"), ("nemet", 3, "halves"),
         ("fiz", 2, "whole"), ("bio", 2, "whole"), ("tesi", 3, "gym"),
         ("info", 2, "whole"), ("mutori", 1, "whole"),
         ("etika", 1, "whole"), ("ofo", 1, "whole")],
}

# Which room a lesson uses: a fixed room short, "home", or a pool name.
ROOM_OF = {"fiz": "fiz", "kem": "kémia", "enek": "díszt", "info": "info"}

GROUP_KINDS = [
    ("whole", "Egész osztály"),
    ("h1", "1. csoport"), ("h2", "2. csoport"),
    ("boys", "Fiúk"), ("girls", "Lányok"),
    ("adv", "angol haladó"), ("beg", "angol kezdő"),
]
SPLIT_GROUPS = {"lang": ("adv", "beg"), "gym": ("boys", "girls"),
                "halves": ("h1", "h2")}
SPLIT_OF_NAME = {"1. csoport": 1, "2. csoport": 1, "Fiúk": 2, "Lányok": 2,
                 "angol haladó": 3, "angol kezdő": 3}

FIRST_NAMES_BOYS = ["Ádám", "Bálint", "Csongor", "Dániel", "Előd", "Ferenc",
                    "Gergő", "Hunor", "Imre", "Jenő", "Kornél", "Levente"]
FIRST_NAMES_GIRLS = ["Anna", "Boglárka", "Csenge", "Dorina", "Eszter",
                     "Fruzsina", "Gréta", "Hanna", "Ildikó", "Júlia",
                     "Kinga", "Lili"]
LAST_NAMES = ["Bíró", "Deák", "Fodor", "Győri", "Kelemen", "Lengyel",
              "Márton", "Orosz", "Pintér", "Somogyi", "Szőke", "Vörös",
              "Zsigmond", "Ördög", "Hegedűs", "Bárány"]


# ---------------------------------------------------------------------------
# Teaching assignment
# ---------------------------------------------------------------------------

def assign_teachers(rng):
    """Decide who teaches what in each class.

    Returns (items, class_teacher): items is a list of dicts with keys cls,
    subj, hours, mode and teachers (list of teacher ids); class_teacher maps
    a class id to its form teacher's id.
    """
    load = {t[0]: 0 for t in TEACHERS}
    qualified = {}
    for tid, _, _, _, _, subjects in TEACHERS:
        for s in subjects:
            qualified.setdefault(s, []).append(tid)

    def area(subj):
        return "magyar" if subj in ("nyelvtan", "irod") else subj

    items = []
    for cid, _, grade, _ in CLASSES:
        for subj, hours, mode in CURRICULUM[grade]:
            items.append({"cls": cid, "subj": subj, "hours": hours,
                          "mode": mode, "teachers": []})

    # One block per class and subject area: the same teacher(s) take all
    # periods of it, and one teacher takes both Hungarian subjects.
    blocks = []
    for it in items:
        if it["subj"] == "ofo":
            continue
        key = (it["cls"], area(it["subj"]))
        for b in blocks:
            if b["key"] == key:
                b["hours"] += it["hours"]
                b["items"].append(it)
                break
        else:
            need = 2 if it["mode"] in ("lang", "gym", "halves", "co") else 1
            blocks.append({"key": key, "hours": it["hours"], "need": need,
                           "items": [it]})
    blocks.sort(key=lambda b: (len(qualified[b["key"][1]]), -b["hours"],
                               b["key"][0]))
    for b in blocks:
        cands = list(qualified[b["key"][1]])
        rng.shuffle(cands)
        cands.sort(key=lambda t: load[t])
        chosen = cands[:b["need"]]
        for tid in chosen:
            load[tid] += b["hours"]
        for it in b["items"]:
            it["teachers"] = list(chosen)

    # Form teachers: someone who already teaches the class, not from the
    # management, with the fewest periods so far.
    class_teacher = {}
    for cid, _, _, _ in CLASSES:
        teaching = []
        for it in items:
            if it["cls"] == cid:
                for tid in it["teachers"]:
                    if tid not in teaching:
                        teaching.append(tid)
        teaching = [t for t in teaching
                    if TEACHER_BY_ID[t][1] not in MANAGEMENT
                    and t not in class_teacher.values()]
        rng.shuffle(teaching)
        teaching.sort(key=lambda t: load[t])
        class_teacher[cid] = teaching[0]
        load[teaching[0]] += 1
    for it in items:
        if it["subj"] == "ofo":
            it["teachers"] = [class_teacher[it["cls"]]]
    return items, class_teacher


# ---------------------------------------------------------------------------
# Lessons, groups and the weekly grid
# ---------------------------------------------------------------------------

def build_groups():
    """Group ids per class and kind, in export order."""
    groups = []          # (gid, name, classid, kind)
    gid_of = {}
    n = 0
    for cid, _, _, _ in CLASSES:
        for kind, name in GROUP_KINDS:
            n += 1
            gid = "G%03d" % n
            groups.append((gid, name, cid, kind))
            gid_of[(cid, kind)] = gid
    return groups, gid_of


def build_lessons(items, gid_of):
    """Turn the teaching items into lessons and weekly events.

    An event is one period of one class: the lessons that run in it (one, or
    two for a split class) with their teachers and room needs.
    """
    home = {c[0]: c[3] for c in CLASSES}
    lessons = []   # dicts: id, cls, subj, teachers, groups, room_need, hours
    events = []    # dicts: cls, subj, lessons (list of lesson idx)

    def add_lesson(cls, subj, teachers, groups, room_need, hours):
        lessons.append({"id": "L%03d" % (len(lessons) + 1), "cls": cls,
                        "subj": subj, "teachers": teachers,
                        "groups": groups, "room_need": room_need,
                        "hours": hours})
        return len(lessons) - 1

    for it in items:
        cls, subj, mode, hours = it["cls"], it["subj"], it["mode"], it["hours"]
        tids = it["teachers"]
        room = ROOM_OF.get(subj, "home")
        if room == "home":
            room = home[cls]
        if mode in SPLIT_GROUPS:
            k1, k2 = SPLIT_GROUPS[mode]
            if mode == "lang" or (mode == "halves" and subj != "info"):
                needs = (home[cls], "extra")
            elif mode == "gym":
                needs = ("gym", "gym")
            else:
                needs = ("info", "info")
            a = add_lesson(cls, subj, [tids[0]], [gid_of[(cls, k1)]],
                           needs[0], hours)
            b = add_lesson(cls, subj, [tids[1]], [gid_of[(cls, k2)]],
                           needs[1], hours)
            parts = [a, b]
        elif mode == "both":
            parts = [add_lesson(cls, subj, tids,
                                [gid_of[(cls, "h1")], gid_of[(cls, "h2")]],
                                room, hours)]
        else:
            parts = [add_lesson(cls, subj, tids, [gid_of[(cls, "whole")]],
                                room, hours)]
        for _ in range(hours):
            events.append({"cls": cls, "subj": subj, "lessons": parts})
    return lessons, events


def day_lengths(total, rng):
    """Spread a class's weekly periods over five days, 5 to 7 a day."""
    base, extra = divmod(total, DAYS)
    lengths = [base] * DAYS
    days = list(range(DAYS))
    rng.shuffle(days)
    for d in days[:extra]:
        lengths[d] += 1
    assert all(5 <= n <= PERIODS for n in lengths), lengths
    return lengths


class Week:
    """Places every event in a period of its class's compact day.

    Each class attends periods 1..n of each day.  The events of a class are
    shuffled over its periods, and a seeded annealing search swaps pairs of
    them until no teacher is double-booked, no room is asked for twice, and
    no class has the same subject twice a day.
    """

    def __init__(self, lessons, events, rng):
        self.lessons = lessons
        self.events = events
        self.rng = rng
        self.class_slots = {}     # cid -> list of (day, period)
        self.class_events = {}    # cid -> list of event idx (same order)
        for cid, _, _, _ in CLASSES:
            evs = [i for i, e in enumerate(events) if e["cls"] == cid]
            lengths = day_lengths(len(evs), rng)
            slots = [(d, p) for d in range(DAYS) for p in range(lengths[d])]
            rng.shuffle(evs)
            self.class_slots[cid] = slots
            self.class_events[cid] = evs
        self.at = {}              # (day, period) -> list of event idx
        self.where = {}
        for cid in self.class_slots:
            for slot, ev in zip(self.class_slots[cid], self.class_events[cid]):
                self.at.setdefault(slot, []).append(ev)
                self.where[ev] = slot

    def slot_cost(self, slot):
        teachers = {}
        rooms = {}
        pools = {}
        for ev in self.at.get(slot, []):
            for li in self.events[ev]["lessons"]:
                les = self.lessons[li]
                for t in les["teachers"]:
                    teachers[t] = teachers.get(t, 0) + 1
                need = les["room_need"]
                if need in POOLS:
                    pools[need] = pools.get(need, 0) + 1
                else:
                    rooms[need] = rooms.get(need, 0) + 1
        cost = 0
        for n in teachers.values():
            cost += 3 * (n - 1)
        for n in rooms.values():
            cost += 2 * (n - 1)
        for name, n in pools.items():
            cost += 2 * max(0, n - len(POOLS[name]))
        return cost

    def day_cost(self, cid, day):
        seen = {}
        for slot, ev in zip(self.class_slots[cid], self.class_events[cid]):
            if slot[0] == day:
                s = self.events[ev]["subj"]
                seen[s] = seen.get(s, 0) + 1
        return sum(n - 1 for n in seen.values())

    def total_cost(self):
        cost = sum(self.slot_cost(s) for s in self.at)
        for cid in self.class_slots:
            cost += sum(self.day_cost(cid, d) for d in range(DAYS))
        return cost

    def _local(self, cid, i, j):
        s1, s2 = self.class_slots[cid][i], self.class_slots[cid][j]
        cost = self.slot_cost(s1)
        if s2 != s1:
            cost += self.slot_cost(s2)
        cost += self.day_cost(cid, s1[0])
        if s2[0] != s1[0]:
            cost += self.day_cost(cid, s2[0])
        return cost

    def _swap(self, cid, i, j):
        evs = self.class_events[cid]
        slots = self.class_slots[cid]
        a, b = evs[i], evs[j]
        s1, s2 = slots[i], slots[j]
        self.at[s1].remove(a)
        self.at[s2].remove(b)
        self.at[s1].append(b)
        self.at[s2].append(a)
        evs[i], evs[j] = b, a
        self.where[a], self.where[b] = s2, s1

    def solve(self, max_steps=400000):
        rng = self.rng
        cost = self.total_cost()
        temp = 2.0
        cids = list(self.class_slots)
        step = 0
        while cost > 0 and step < max_steps:
            step += 1
            cid = rng.choice(cids)
            n = len(self.class_events[cid])
            i, j = rng.randrange(n), rng.randrange(n)
            if i == j:
                continue
            before = self._local(cid, i, j)
            self._swap(cid, i, j)
            delta = self._local(cid, i, j) - before
            if delta <= 0 or rng.random() < math.exp(-delta / temp):
                cost += delta
            else:
                self._swap(cid, i, j)
            temp = max(0.05, temp * 0.99995)
        return cost, step


def place_rooms(week, lessons, events):
    """Choose a concrete room for every lesson of every period.

    Returns a dict (event idx, lesson idx) -> list of room shorts.
    """
    placed = {}
    for slot in sorted(week.at):
        free = {name: list(rooms) for name, rooms in POOLS.items()}
        used = []
        for ev in sorted(week.at[slot]):
            for li in events[ev]["lessons"]:
                need = lessons[li]["room_need"]
                if need in POOLS:
                    room = free[need].pop(0)
                else:
                    room = need
                assert room not in used, (slot, room)
                used.append(room)
                placed[(ev, li)] = [room]
    return placed


# ---------------------------------------------------------------------------
# XML writing
# ---------------------------------------------------------------------------

def esc(value):
    return (str(value).replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


class Writer:
    def __init__(self):
        self.lines = []
        self.depth = 0

    def _attrs(self, attrs):
        return "".join(' %s="%s"' % (k, esc(v)) for k, v in attrs)

    def open(self, tag, attrs=()):
        self.lines.append("\t" * self.depth + "<%s%s>" % (tag, self._attrs(attrs)))
        self.depth += 1

    def close(self, tag):
        self.depth -= 1
        self.lines.append("\t" * self.depth + "</%s>" % tag)

    def empty(self, tag, attrs=()):
        self.lines.append("\t" * self.depth + "<%s%s/>" % (tag, self._attrs(attrs)))

    def text(self):
        return "\n".join(self.lines) + "\n"


def color(rng):
    return "#%02X%02X%02X" % (rng.randrange(64, 256), rng.randrange(64, 256),
                              rng.randrange(64, 256))


def write_common_defs(w, bell):
    w.open("periods")
    for i, (start, end) in enumerate(bell, 1):
        w.empty("period", [("name", "%d. óra" % i), ("short", str(i)),
                           ("period", str(i)), ("starttime", start),
                           ("endtime", end)])
    w.close("periods")
    w.open("daysdefs")
    w.empty("daysdef", [("id", "DD0"), ("name", "Minden nap"),
                        ("short", "X"),
                        ("days", ",".join(day_string(d) for d in range(DAYS)))])
    for d in range(DAYS):
        w.empty("daysdef", [("id", "DD%d" % (d + 1)), ("name", DAY_NAMES[d]),
                            ("short", DAY_CODES[d]), ("days", day_string(d))])
    w.close("daysdefs")
    w.open("weeksdefs")
    w.empty("weeksdef", [("id", "WD0"), ("name", "Minden hét"),
                         ("short", "X"), ("weeks", "1")])
    w.close("weeksdefs")
    w.open("termsdefs")
    w.empty("termsdef", [("id", "TD0"), ("name", "Egész tanév"),
                         ("short", "X"), ("terms", "1")])
    w.close("termsdefs")


def write_main(path, rng, class_teacher, groups, lessons, events, week,
               rooms_of):
    w = Writer()
    w.open("timetable")
    write_common_defs(w, BELL)

    w.open("subjects")
    for _, sid, name, short in SUBJECTS:
        w.empty("subject", [("id", sid), ("name", name), ("short", short)])
    w.close("subjects")

    w.open("teachers")
    for tid, short, last, first, gender, _ in TEACHERS:
        w.empty("teacher", [("id", tid), ("firstname", first),
                            ("lastname", last), ("name", last + " " + first),
                            ("short", short), ("gender", gender),
                            ("color", color(rng)),
                            ("email", "%s@demogimnazium.example" % tid.lower())])
    w.close("teachers")

    w.open("buildings")
    w.empty("building", [("id", "B1"), ("name", "Főépület")])
    w.empty("building", [("id", "B2"), ("name", "Tornacsarnok")])
    w.close("buildings")

    w.open("classrooms")
    for rid, short, name, building, cap in ROOMS:
        w.empty("classroom", [("id", rid), ("name", name), ("short", short),
                              ("capacity", str(cap)),
                              ("buildingid", building)])
    w.close("classrooms")

    w.open("classes")
    for cid, name, grade, home in CLASSES:
        w.empty("class", [("id", cid), ("name", name), ("short", name),
                          ("teacherid", class_teacher[cid]),
                          ("classroomids", ROOM_BY_SHORT[home]),
                          ("grade", str(grade))])
    w.close("classes")

    w.open("groups")
    size = {"whole": 30, "h1": 15, "h2": 15, "boys": 14, "girls": 16,
            "adv": 17, "beg": 13}
    for gid, name, cid, kind in groups:
        w.empty("group", [("id", gid), ("name", name), ("classid", cid),
                          ("studentcount", str(size[kind]))])
    w.close("groups")

    w.open("students")
    n = 0
    for cid, _, _, _ in CLASSES:
        for boy in (True, False):
            n += 1
            first = rng.choice(FIRST_NAMES_BOYS if boy else FIRST_NAMES_GIRLS)
            last = rng.choice(LAST_NAMES)
            w.empty("student", [("id", "D%03d" % n), ("classid", cid),
                                ("name", last + " " + first),
                                ("email", "")])
    w.close("students")

    w.open("lessons")
    for les in lessons:
        w.empty("lesson", [
            ("id", les["id"]),
            ("classids", les["cls"]),
            ("subjectid", SUBJECT_ID[les["subj"]]),
            ("periodspercard", "1"),
            ("periodsperweek", "%d.0" % les["hours"]),
            ("teacherids", ",".join(les["teachers"])),
            ("classroomids", les["rooms_attr"]),
            ("groupids", ",".join(les["groups"])),
            ("termsdefid", "TD0"),
            ("weeksdefid", "WD0"),
            ("daysdefid", "DD0"),
        ])
    w.close("lessons")

    w.open("cards")
    for card in main_cards(lessons, events, week, rooms_of):
        attrs = [("lessonid", card["lessonid"])]
        if card["classroomids"] is not None:
            attrs.append(("classroomids", card["classroomids"]))
        attrs += [("period", str(card["period"])), ("weeks", "1"),
                  ("terms", "1"), ("days", card["days"])]
        w.empty("card", attrs)
    w.close("cards")
    w.close("timetable")

    data = '<?xml version="1.0" encoding="windows-1250"?>\n' + w.text()
    with open(path, "wb") as f:
        f.write(data.encode("cp1250"))


def main_cards(lessons, events, week, rooms_of):
    """The main export's cards, day by day, period by period."""
    cards = []
    for slot in sorted(week.at):
        day, per = slot
        for ev in sorted(week.at[slot]):
            for li in events[ev]["lessons"]:
                rooms = rooms_of[(ev, li)]
                cards.append({
                    "lessonid": lessons[li]["id"],
                    "classroomids": (None if rooms is None else
                                     ",".join(ROOM_BY_SHORT[r] for r in rooms)),
                    "period": per + 1,
                    "days": day_string(day),
                })
    return cards


# ---------------------------------------------------------------------------
# Afternoon export
# ---------------------------------------------------------------------------

# Its own ids throughout.  T01, S01, C01, R01 and L001 also stand in the
# main export, meaning something else there: only the short codes and the
# room short names tie the two files together.
AFT_TEACHERS = [
    ("T01", "MÉS"), ("T02", "KOV"), ("T03", "VAR"), ("T04", "JUH"),
    ("T05", "GAL"), ("T06", "SZA"), ("T07", "HOR"), ("T08", "TÓT"),
    ("T09", "KER"),   # the sports club's coach, not on the day staff
]
AFT_NAMES = {"KER": ("Kertész", "Réka", "F")}
AFT_SUBJECTS = [
    ("S01", "Szakkör: robotika", "robot"),
    ("S02", "Felzárkóztatás matek", "felz"),
    ("S03", "Énekkar", "kórus"),
    ("S04", "Sportkör", "sport"),
    ("S05", "Tehetséggondozás: angol", "angol+"),
    ("S06", "Szakkör: történelem", "töriszk"),
]
AFT_ROOMS = [
    ("R01", "tesi", "Nagy tornaterem", 40),
    ("R02", "info1", "Informatika 1", 17),
    ("R03", "101", "101-es terem", 32),
    ("R04", "202", "202-es terem", 32),
    ("R05", "zene", "Zeneterem", 45),     # no such room in the day timetable
    ("R06", "kistesi", "Kis tornaterem", 20),
]
# Afternoon class ids run the other way round: C01 is 12.C here.
AFT_CLASSES = [("C%02d" % (i + 1), c[1]) for i, c in
               enumerate(reversed(CLASSES))]
AFT_CLASS_ID = {name: cid for cid, name in AFT_CLASSES}

# Afternoon lessons: id, teacher code, subject id, class names.
AFT_LESSONS = [
    ("L001", "MÉS", "S01", ["10.A"]),
    ("L002", "HOR", "S01", ["11.B"]),
    ("L003", "KOV", "S02", ["9.A"]),
    ("L004", "KOV", "S02", ["9.C"]),
    ("L005", "VAR", "S03", ["9.B", "10.B", "11.A"]),
    ("L006", "JUH", "S04", ["10.C"]),
    ("L007", "GAL", "S04", ["12.A"]),
    ("L008", "KER", "S04", ["9.B"]),
    ("L009", "SZA", "S05", ["12.B"]),
    ("L010", "TÓT", "S06", ["11.C"]),
]
# Afternoon cards: lesson, day (0-4), afternoon period (1-2), room short.
AFT_CARDS = [
    ("L001", 0, 1, "info1"),
    ("L006", 0, 1, "tesi"),
    ("L003", 0, 2, "101"),
    ("L002", 1, 1, "info1"),
    ("L010", 1, 1, "202"),
    ("L007", 1, 1, "tesi"),
    ("L005", 1, 2, "zene"),
    ("L001", 2, 1, "info1"),
    ("L006", 2, 1, "tesi"),
    ("L004", 2, 2, "101"),
    ("L009", 2, 2, "202"),
    ("L005", 3, 1, "zene"),
    ("L002", 3, 2, "info1"),
    ("L008", 3, 2, "tesi"),
    ("L007", 4, 1, "kistesi"),
    ("L008", 4, 2, "tesi"),
]


def teacher_grid(lessons, events, week):
    """Main-export teacher code -> set of (day, period index 0-6)."""
    busy = {t[1]: set() for t in TEACHERS}
    code = {t[0]: t[1] for t in TEACHERS}
    for slot, evs in week.at.items():
        for ev in evs:
            for li in events[ev]["lessons"]:
                for tid in lessons[li]["teachers"]:
                    busy[code[tid]].add(slot)
    return busy


def plan_afternoon(busy):
    """Complete the afternoon cards so that the demo shows both cases
    around the end of the day: a teacher who goes straight from period 7
    to an afternoon period 1, and one who is free in period 7 but busy in
    afternoon period 1 of the same day.

    Returns (cards, case_busy7, case_free7) where each case lists
    (code, day) pairs.
    """
    lesson_teacher = {l[0]: l[1] for l in AFT_LESSONS}
    cards = list(AFT_CARDS)

    def cases():
        busy7, free7 = [], []
        for les, day, per, _ in cards:
            if per != 1:
                continue
            t = lesson_teacher[les]
            if t not in busy:
                continue
            pair = (t, day)
            if (day, 6) in busy[t]:
                if pair not in busy7:
                    busy7.append(pair)
            elif pair not in free7:
                free7.append(pair)
        return busy7, free7

    def can_add(les, day, per, room):
        t = lesson_teacher[les]
        for l2, d2, p2, r2 in cards:
            if d2 == day and p2 == per and (lesson_teacher[l2] == t or r2 == room):
                return False
        return True

    busy7, free7 = cases()
    if not busy7:
        # An extra robotics period right after a seventh lesson.
        for les, room in (("L001", "info1"), ("L002", "info1"),
                          ("L003", "101"), ("L009", "202")):
            t = lesson_teacher[les]
            for day in range(DAYS):
                if (day, 6) in busy[t] and can_add(les, day, 1, room):
                    cards.append((les, day, 1, room))
                    break
            else:
                continue
            break
        busy7, free7 = cases()
    if not free7:
        for les, room in (("L003", "101"), ("L009", "202")):
            t = lesson_teacher[les]
            for day in range(DAYS):
                if (day, 6) not in busy[t] and can_add(les, day, 1, room):
                    cards.append((les, day, 1, room))
                    break
            else:
                continue
            break
        busy7, free7 = cases()
    cards.sort(key=lambda c: (c[1], c[2], c[0]))
    return cards, busy7, free7


def write_afternoon(path, rng, cards):
    main_name = {t[1]: (t[2], t[3], t[4]) for t in TEACHERS}
    w = Writer()
    w.open("timetable")
    write_common_defs(w, BELL_AFTERNOON)

    w.open("subjects")
    for sid, name, short in AFT_SUBJECTS:
        w.empty("subject", [("id", sid), ("name", name), ("short", short)])
    w.close("subjects")

    w.open("teachers")
    for tid, short in AFT_TEACHERS:
        last, first, gender = main_name.get(short) or AFT_NAMES[short]
        w.empty("teacher", [("id", tid), ("firstname", first),
                            ("lastname", last), ("name", last + " " + first),
                            ("short", short), ("gender", gender),
                            ("color", color(rng))])
    w.close("teachers")

    w.open("classrooms")
    for rid, short, name, cap in AFT_ROOMS:
        w.empty("classroom", [("id", rid), ("name", name), ("short", short),
                              ("capacity", str(cap))])
    w.close("classrooms")

    w.open("classes")
    for cid, name in AFT_CLASSES:
        w.empty("class", [("id", cid), ("name", name + " osztály"),
                          ("short", name), ("teacherid", "")])
    w.close("classes")

    w.open("groups")
    for i, (cid, _) in enumerate(AFT_CLASSES, 1):
        w.empty("group", [("id", "G%02d" % i), ("name", "Egész osztály"),
                          ("classid", cid), ("studentcount", "30")])
    w.close("groups")

    aft_tid = {short: tid for tid, short in AFT_TEACHERS}
    count = {}
    for les, _, _, _ in cards:
        count[les] = count.get(les, 0) + 1
    w.open("lessons")
    for lid, code, sid, class_names in AFT_LESSONS:
        cids = [AFT_CLASS_ID[n] for n in class_names]
        gids = ["G%02d" % (AFT_CLASSES.index((c, n)) + 1)
                for c, n in zip(cids, class_names)]
        w.empty("lesson", [("id", lid), ("classids", ",".join(cids)),
                           ("subjectid", sid), ("periodspercard", "1"),
                           ("periodsperweek", "%d.0" % count.get(lid, 0)),
                           ("teacherids", aft_tid[code]),
                           ("groupids", ",".join(gids)),
                           ("termsdefid", "TD0"), ("weeksdefid", "WD0"),
                           ("daysdefid", "DD0")])
    w.close("lessons")

    room_id = {short: rid for rid, short, _, _ in AFT_ROOMS}
    w.open("cards")
    for les, day, per, room in cards:
        w.empty("card", [("lessonid", les), ("classroomids", room_id[room]),
                         ("period", str(per)), ("weeks", "1"), ("terms", "1"),
                         ("days", day_string(day))])
    w.close("cards")
    w.close("timetable")

    data = '<?xml version="1.0" encoding="UTF-8"?>\n' + w.text()
    with open(path, "wb") as f:
        f.write(data.encode("utf-8"))


# ---------------------------------------------------------------------------
# One teacher with two groups at once
# ---------------------------------------------------------------------------

def share_a_gym_period(lessons, events, week, rooms_of):
    """In the first period (Tuesday's first, for the README's example
    beside Tuesday's co-taught informatics) where two classes have PE at
    once, let the girls' teacher of the one also take the other class's
    girls (in the other gym room): a lesson of her own for that one period,
    which the other class's girls' lesson gives up. Their teacher is free
    then.

    Returns (teacher id, slot) of the teacher booked twice.
    """
    for slot in sorted(week.at, key=lambda s: (s[0] != 1, s)):
        gym = [ev for ev in sorted(week.at[slot])
               if events[ev]["subj"] == "tesi"
               and len(events[ev]["lessons"]) == 2]
        if len(gym) < 2:
            continue
        first, second = gym[0], gym[1]
        girls_first = events[first]["lessons"][1]
        boys_second, girls_second = events[second]["lessons"]
        shared = dict(lessons[girls_second])
        shared["id"] = "L%03d" % (len(lessons) + 1)
        shared["teachers"] = list(lessons[girls_first]["teachers"])
        shared["hours"] = 1
        lessons.append(shared)
        lessons[girls_second]["hours"] -= 1
        # The hours of a lesson share one list of parts: this one gets its own.
        events[second]["lessons"] = [boys_second, len(lessons) - 1]
        rooms_of[(second, len(lessons) - 1)] = rooms_of.pop((second, girls_second))
        return shared["teachers"][0], slot
    sys.exit("no period with two classes in PE; try another SEED")


# ---------------------------------------------------------------------------
# Finishing touches on the rooms
# ---------------------------------------------------------------------------

def adjust_rooms(rng, lessons, events, week, rooms_of):
    """Give a couple of cards a second room and a couple no room at all.

    Two literature or biology periods also take the library next door (a
    card naming two rooms), and two form periods are held without a booked
    room: one card has an empty room list, the other none.
    """
    used = {}
    for (ev, li), rooms in rooms_of.items():
        for r in rooms:
            used.setdefault(week.where[ev], []).append(r)

    candidates = [ev for ev in sorted(week.where)
                  if events[ev]["subj"] in ("irod", "bio")]
    rng.shuffle(candidates)
    doubled = []
    for ev in candidates:
        slot = week.where[ev]
        extra = next((r for r in ("könyvt", "107")
                      if r not in used.get(slot, [])), None)
        if extra is None or any(week.where[d] == slot for d in doubled):
            continue
        li = events[ev]["lessons"][0]
        rooms_of[(ev, li)] = rooms_of[(ev, li)] + [extra]
        used.setdefault(slot, []).append(extra)
        doubled.append(ev)
        if len(doubled) == 2:
            break

    form = [ev for ev in sorted(week.where) if events[ev]["subj"] == "ofo"]
    rng.shuffle(form)
    roomless = form[:2]
    rooms_of[(roomless[0], events[roomless[0]]["lessons"][0])] = []
    rooms_of[(roomless[1], events[roomless[1]]["lessons"][0])] = None

    # A lesson lists the rooms its cards use, in room order.
    order = [r[1] for r in ROOMS]
    per_lesson = {}
    for (ev, li), rooms in rooms_of.items():
        for r in rooms or []:
            per_lesson.setdefault(li, [])
            if r not in per_lesson[li]:
                per_lesson[li].append(r)
    for li, les in enumerate(lessons):
        rooms = sorted(per_lesson.get(li, []), key=order.index)
        les["rooms_attr"] = ",".join(ROOM_BY_SHORT[r] for r in rooms)
    return doubled, roomless


# ---------------------------------------------------------------------------
# Checking what was written
# ---------------------------------------------------------------------------

def check(main_path, afternoon_path, booked_twice):
    """Parse both files back and look for double bookings: none but the
    teacher and period `booked_twice` (code, (day, period 1-7)).

    Returns a dict of counts; raises AssertionError on any problem.
    """
    with open(main_path, "rb") as f:
        raw = f.read()
    assert raw.startswith(b'<?xml version="1.0" encoding="windows-1250"?>\n')
    raw.decode("cp1250")
    for ch in "áéíóöőúüű":
        assert ch.encode("cp1250") in raw, ch
    root = ET.fromstring(raw)
    assert root.tag == "timetable"

    teachers = root.findall(".//teacher")
    lessons = {l.get("id"): l for l in root.iter("lesson")}
    groups = {g.get("id"): g for g in root.iter("group")}
    classes = root.findall(".//class")
    rooms = {r.get("id"): r for r in root.iter("classroom")}
    subjects = root.findall(".//subject")
    cards = root.findall(".//card")
    teacher_code = {t.get("id"): t.get("short") for t in teachers}
    assert len(teacher_code) == len(teachers)
    assert len(set(teacher_code.values())) == len(teachers)

    t_busy, r_busy, g_busy = {}, {}, {}
    load = {t.get("short"): 0 for t in teachers}
    for c in cards:
        les = lessons[c.get("lessonid")]
        day = c.get("days").index("1")
        assert len(c.get("days")) == 5 and c.get("days").count("1") == 1
        per = int(c.get("period"))
        assert 1 <= per <= 7
        slot = (day, per)
        for tid in les.get("teacherids").split(","):
            key = (teacher_code[tid], slot)
            assert key not in t_busy or key == booked_twice, ("teacher twice", key)
            t_busy.setdefault(key, les.get("id"))
            load[teacher_code[tid]] += 1
        for rid in (c.get("classroomids") or "").split(","):
            if rid == "":
                continue
            assert rid in rooms
            key = (rid, slot)
            assert key not in r_busy, ("room twice", key)
            r_busy[key] = les.get("id")
        for gid in les.get("groupids").split(","):
            g = groups[gid]
            g_busy.setdefault((g.get("classid"), slot), []).append(g)
    for (cid, slot), gs in g_busy.items():
        ids = [g.get("id") for g in gs]
        assert len(ids) == len(set(ids)), ("group twice", cid, slot)
        if len(gs) > 1:
            # Only the groups of one split of the class may meet at once.
            tags = {SPLIT_OF_NAME.get(g.get("name")) for g in gs}
            assert len(tags) == 1 and None not in tags, ("class twice", cid, slot)

    per_class_day = {}
    for (cid, (day, per)) in g_busy:
        per_class_day.setdefault((cid, day), set()).add(per)
    for (cid, day), pers in per_class_day.items():
        assert 5 <= len(pers) <= 7 and pers == set(range(1, len(pers) + 1)), \
            (cid, day, sorted(pers))

    with open(afternoon_path, "rb") as f:
        raw_du = f.read()
    assert raw_du.startswith(b'<?xml version="1.0" encoding="UTF-8"?>\n')
    root_du = ET.fromstring(raw_du)
    du_teachers = {t.get("id"): t.get("short") for t in root_du.iter("teacher")}
    du_lessons = {l.get("id"): l for l in root_du.iter("lesson")}
    du_rooms = {r.get("id"): r.get("short") for r in root_du.iter("classroom")}
    du_classes = {c.get("id"): c.get("short") for c in root_du.iter("class")}
    du_subjects = root_du.findall(".//subject")
    du_cards = root_du.findall(".//card")
    seen_t, seen_r = set(), set()
    busy7, free7 = [], []
    for c in du_cards:
        les = du_lessons[c.get("lessonid")]
        slot = (c.get("days").index("1"), int(c.get("period")))
        assert slot[1] in (1, 2)
        code = du_teachers[les.get("teacherids")]
        assert (code, slot) not in seen_t, ("afternoon teacher twice", code, slot)
        seen_t.add((code, slot))
        room = du_rooms[c.get("classroomids")]
        assert (room, slot) not in seen_r, ("afternoon room twice", room, slot)
        seen_r.add((room, slot))
        for cid in les.get("classids").split(","):
            assert cid in du_classes
        # Around the end of the day: period 7, then afternoon period 1.
        if slot[1] == 1 and code in load:
            pair = (code, slot[0])
            if (code, (slot[0], 7)) in t_busy:
                busy7.append(pair)
            else:
                free7.append(pair)

    return {
        "teachers": len(teachers), "classes": len(classes),
        "groups": len(groups), "rooms": len(rooms),
        "subjects": len(subjects), "lessons": len(lessons),
        "cards": len(cards), "load": load,
        "du_teachers": len(du_teachers), "du_classes": len(du_classes),
        "du_rooms": len(du_rooms), "du_subjects": len(du_subjects),
        "du_lessons": len(du_lessons), "du_cards": len(du_cards),
        "main_room_shorts": {r.get("short") for r in rooms.values()},
        "du_room_shorts": set(du_rooms.values()),
        "main_codes": [t.get("short") for t in teachers],
        "du_codes": list(du_teachers.values()),
        "busy7": busy7, "free7": free7,
    }


# ---------------------------------------------------------------------------

def main():
    rng = random.Random(SEED)
    items, class_teacher = assign_teachers(rng)
    groups, gid_of = build_groups()
    lessons, events = build_lessons(items, gid_of)

    for attempt in range(1, 11):
        week = Week(lessons, events, rng)
        cost, steps = week.solve()
        if cost == 0:
            break
    else:
        sys.exit("no clash-free week found; try another SEED")

    rooms_of = place_rooms(week, lessons, events)
    twice_id, (twice_day, twice_per) = share_a_gym_period(lessons, events,
                                                          week, rooms_of)
    booked_twice = (TEACHER_BY_ID[twice_id][1], (twice_day, twice_per + 1))
    doubled, roomless = adjust_rooms(rng, lessons, events, week, rooms_of)
    busy = teacher_grid(lessons, events, week)
    aft_cards, busy7, free7 = plan_afternoon(busy)
    if not busy7 or not free7:
        sys.exit("the afternoon plan misses one of its two period-7 cases")

    os.makedirs(OUT_DIR, exist_ok=True)
    write_main(MAIN_FILE, rng, class_teacher, groups, lessons, events, week,
               rooms_of)
    write_afternoon(AFTERNOON_FILE, rng, aft_cards)

    info = check(MAIN_FILE, AFTERNOON_FILE, booked_twice)
    load = info["load"]
    idle = [c for c, n in load.items() if n == 0]
    active = {c: n for c, n in load.items() if n}
    print("Week found after %d attempt(s), %d swaps." % (attempt, steps))
    print("asc/asc.xml: %d teachers, %d classes, %d groups, %d rooms, "
          "%d subjects, %d lessons, %d cards"
          % (info["teachers"], info["classes"], info["groups"], info["rooms"],
             info["subjects"], info["lessons"], info["cards"]))
    print("asc/asc_du.xml: %d teachers, %d classes, %d rooms, %d subjects, "
          "%d lessons, %d cards"
          % (info["du_teachers"], info["du_classes"], info["du_rooms"],
             info["du_subjects"], info["du_lessons"], info["du_cards"]))
    print("Teacher codes: " + " ".join(info["main_codes"]))
    print("Without lessons: " + ", ".join(idle))
    print("Periods a week: %d to %d (%s)"
          % (min(active.values()), max(active.values()),
             ", ".join("%s %d" % kv for kv in load.items())))
    print("Afternoon teachers: " + " ".join(info["du_codes"]) +
          " (not in the day timetable: " +
          ", ".join(c for c in info["du_codes"] if c not in load) + ")")
    print("Afternoon rooms matching no day room: " +
          ", ".join(sorted(info["du_room_shorts"] - info["main_room_shorts"])))
    assert sorted(info["busy7"]) == sorted(busy7)
    assert sorted(info["free7"]) == sorted(free7)
    print("Period 7, then afternoon period 1: " +
          ", ".join("%s %s" % (t, DAY_CODES[d]) for t, d in busy7))
    print("Free in period 7, busy in afternoon period 1: " +
          ", ".join("%s %s" % (t, DAY_CODES[d]) for t, d in free7))
    print("Cards with two rooms: %d; without a room: %d"
          % (len(doubled), len(roomless)))
    print("Two groups at once: %s %s%d" % (booked_twice[0],
                                           DAY_CODES[twice_day], twice_per + 1))
    print("No other teacher, and no room or class, is booked twice.")


if __name__ == "__main__":
    main()

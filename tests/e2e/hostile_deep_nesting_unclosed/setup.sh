# An afternoon export that opens 100,000 elements and closes none of them.
python3 - <<'EOF'
with open("asc/asc_du.xml", "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<timetable>\n')
    f.write("<box>\n" * 100_000)
EOF

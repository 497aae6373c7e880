# A main export whose teachers, lessons and cards stand 100,000 elements deep,
# with its classrooms after the deep part.
python3 - <<'EOF'
depth = 100_000
text = open("asc/asc.xml", encoding="utf-8").read()
def block(tag):
    start = text.index("  <" + tag + ">")
    end = text.index("</" + tag + ">") + len("</" + tag + ">\n")
    return text[start:end]
head = text[:text.index("  <teachers>")]
deep = block("teachers") + block("lessons") + block("cards")
with open("asc/asc.xml", "w", encoding="utf-8") as f:
    f.write(head + "<box>" * depth + "\n" + deep + "</box>" * depth + "\n" +
            block("classrooms") + "</timetable>\n")
EOF

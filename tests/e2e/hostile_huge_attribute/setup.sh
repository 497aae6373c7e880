# Attributes of 10 MB: a name added to teacher ABC (not read), a classroom's
# name (read, never shown), ABC's lesson's groupids, the days of ABC's card
# (Friday, then ten million zeros) and the afternoon lesson's classids. Every
# replacement must hit, or the case would quietly check less.
python3 - <<'EOF'
big = 10 * 1024 * 1024
main = open("asc/asc.xml", encoding="utf-8").read()
def replace(text, old, new):
    assert old in text, old
    return text.replace(old, new, 1)
main = replace(main, 'short="ABC"/>', 'short="ABC" name="' + "B" * big + '"/>')
main = replace(main, 'name="Kémia labor"', 'name="' + "é" * (big // 2) + '"')
main = replace(main, 'groupids="G1"/>\n    <lesson id="L2"', 'groupids="G1' + ",G1" * (big // 3) + '"/>\n    <lesson id="L2"')
main = replace(main, 'days="01000" period="5"', 'days="00001' + "0" * big + '" period="5"')
open("asc/asc.xml", "w", encoding="utf-8").write(main)
du = open("asc/asc_du.xml", encoding="utf-8").read()
du = replace(du, 'classids="DC1"', 'classids="' + "DC1," * (big // 4) + 'DC1"')
open("asc/asc_du.xml", "w", encoding="utf-8").write(du)
EOF

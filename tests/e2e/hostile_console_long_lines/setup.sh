# The console script: at every kind of prompt a line of one million characters,
# far past the 4096 bytes a line may hold: each gets its prompt's answer to an
# invalid entry.
python3 - <<'EOF'
lines = [
    "1" * 1_000_000,                       # menu
    "1", "a" * 1_000_000,                  # teacher code
    "2", "k" * 999_999 + "5",              # slot code
    "3", "ő" * 1_000_000,                  # slot code, two bytes a character
    "4", " ".join(["abc"] * 250_000),      # one teacher, 250,000 times: too long,
                                           # so the cut-off (empty) last code is reported
    "4", " " * 1_000_000,                  # empty codes only
    "5", "K5" + " " * 999_998,
    "6", "\t" * 1_000_000,
    "0",
]
with open("input.txt", "w", encoding="utf-8", newline="") as f:
    f.write("".join(line + "\n" for line in lines))
EOF

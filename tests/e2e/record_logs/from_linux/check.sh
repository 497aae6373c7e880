# The log, saved into, is of this version now, every line of it kept.
python3 "$TESTS_DIR/e2e/record_logs/upgraded_log.py" cover:BBB cover:BBB cancelled: cover:EEE cover:CCC

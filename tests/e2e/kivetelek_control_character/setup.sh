# asc/kivetelek.txt with a name that would set the terminal's title (ESC ] 0;
# ... BEL) in the footer of every free-teacher answer; made here, so that the
# stored files hold no control characters.
printf '# Akiket és amiket a keresések kihagynak\ntanárok = ANB, A\033]0;pwned\007\ntermek = U\n' \
  >asc/kivetelek.txt

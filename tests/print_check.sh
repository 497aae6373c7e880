#!/usr/bin/env bash
# Prints an HTML page as a browser would, with headless Chromium, to PDF, and
# checks that it makes exactly one A4 page (595 x 842 points, to the nearest
# point) whose text (pdftotext -layout) holds each TEXT given; runs of spaces
# count as one space. Says what is wrong when something is.
# Exits 0 when all holds, 1 when not, 77 when Chromium is not installed
# (ctest counts it as skipped) and 2 for a wrong command line.
#   tests/print_check.sh HTML_FILE [TEXT...]
# Chromium runs in a temporary folder of its own (its profile, its home), is
# stopped after 60 seconds, and leaves no process and no file behind.
set -euo pipefail
skip=77
limit=60

if [[ $# -lt 1 ]]; then
  echo "usage: $0 HTML_FILE [TEXT...]" >&2
  exit 2
fi
html=$1
shift

fail() {
  echo "print check of $html: $*"
  exit 1
}

chromium=$(command -v chromium || true)
if [[ -z $chromium ]]; then
  echo "chromium is not installed (scripts/setup.sh --test installs it)"
  exit "$skip"
fi
for tool in pdfinfo pdftotext; do
  command -v "$tool" >/dev/null ||
    fail "$tool is not installed (poppler-utils; scripts/setup.sh --test installs it)"
done
[[ -f $html && -r $html ]] || fail "no readable file of that name"

# The page as a file URL: its absolute path, each byte other than a letter,
# a digit or one of "/-._~" written as %XX.
url_of() {
  local path=$1 url=file:// byte i
  local LC_ALL=C
  for ((i = 0; i < ${#path}; i++)); do
    byte=${path:i:1}
    case $byte in
      [A-Za-z0-9/._~-]) url+=$byte ;;
      *) url+=$(printf '%%%02X' "'$byte") ;;
    esac
  done
  printf '%s' "$url"
}
absolute=$(cd "$(dirname "$html")" && pwd)/$(basename "$html")

work=$(mktemp -d)
group=
# Chromium's crash handlers leave its process group, each for a session of
# its own; they are known by the folder they write into, in $work.
strays() {
  local cmdline words
  for cmdline in /proc/[0-9]*/cmdline; do
    mapfile -d '' words 2>/dev/null <"$cmdline" || continue
    if [[ "${words[*]}" == *"$work/"* ]]; then
      cmdline=${cmdline#/proc/}
      echo "${cmdline%/cmdline}"
    fi
  done
}
cleanup() {
  # timeout(1) leads a process group of its own, which Chromium's other
  # processes join: whatever is left of it goes, and then the strays, which
  # end by themselves once Chromium has.
  [[ -n $group ]] && kill -KILL -- "-$group" 2>/dev/null
  local i pids
  for ((i = 0; i < 50; i++)); do
    pids=$(strays)
    [[ -z $pids ]] && break
    sleep 0.1
  done
  [[ -n $pids ]] && kill -KILL $pids 2>/dev/null
  rm -rf "$work"
  return 0
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Without the network, Chromium waits for its background services unless
# they are switched off; as root it needs --no-sandbox. HOME and the XDG
# folders keep its other files (certificate store, caches) in $work too.
mkdir -p "$work/home" "$work/profile"
status=0
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache \
  timeout -k 5 "$limit" "$chromium" \
    --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --no-pdf-header-footer \
    --print-to-pdf="$work/page.pdf" "$(url_of "$absolute")" \
    </dev/null >"$work/chromium.log" 2>&1 &
group=$!
wait "$group" || status=$?
kill -KILL -- "-$group" 2>/dev/null || true
group=
if [[ $status -eq 124 || $status -eq 137 ]]; then
  fail "Chromium did not finish within $limit seconds"
fi
if [[ ! -s $work/page.pdf ]]; then
  echo "print check of $html: Chromium made no PDF (exit status $status):"
  tail -20 "$work/chromium.log"
  exit 1
fi

info=$(pdfinfo "$work/page.pdf") || fail "pdfinfo cannot read the PDF Chromium made"
pages=$(sed -n 's/^Pages: *//p' <<<"$info")
size=$(sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p' <<<"$info")
problems=()
[[ $pages == 1 ]] || problems+=("it prints on ${pages:-an unknown number of} pages, not on one")
if ! awk -v size="$size" 'BEGIN {
       if (split(size, wh, " ") != 2) exit 1
       exit !(wh[1] > 594 && wh[1] < 596 && wh[2] > 841 && wh[2] < 843)
     }'; then
  problems+=("its page is ${size:+${size/ / x } pt}${size:-of a size pdfinfo does not give}, not A4 (595 x 842 pt)")
fi

# Layout mode lines the text up with runs of spaces: compared as one.
text=$(pdftotext -layout "$work/page.pdf" - | tr -s ' \t' ' ') ||
  fail "pdftotext cannot read the PDF Chromium made"
for wanted in "$@"; do
  wanted_spaced=$(tr -s ' \t' ' ' <<<"$wanted")
  [[ $text == *"$wanted_spaced"* ]] || problems+=("the text \"$wanted\" is not on the page")
done

if [[ ${#problems[@]} -gt 0 ]]; then
  echo "print check of $html failed:"
  printf '  %s\n' "${problems[@]}"
  exit 1
fi
echo "print check of $html: one A4 page${1+, every text on it}"

# A main export whose declaration names an encoding of escape codes that
# would clear the terminal and turn its text red; made here, so that the
# stored files hold no control characters.
{
  printf '<?xml version="1.0" encoding="x\033[2J\033[31mHACK"?>\n'
  tail -n +2 asc/asc.xml
} >asc/asc.new
mv asc/asc.new asc/asc.xml

# A main export whose declaration names ASCII with an escape code inside
# ("as<ESC>cii", which the conversion library takes for ASCII) while its
# text, from line 5 on, holds UTF-8 letters; made here, so that the stored
# files hold no control characters.
{
  printf '<?xml version="1.0" encoding="as\033cii"?>\n'
  tail -n +2 asc/asc.xml
} >asc/asc.new
mv asc/asc.new asc/asc.xml

# start_xvfb DIR: a virtual display of its own for a window check or a bench. Xvfb picks a free
# display number and writes it to DIR/display (its log goes to DIR/xvfb.log); this sets
# xvfb_pid and exports DISPLAY. It returns 1, with Xvfb's own words in xvfb_error, when no
# display came up within 10 s. The caller stops Xvfb (kill "$xvfb_pid") when it is done.
start_xvfb() {
  local dir=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$dir/display" 2> "$dir/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  if ! [ -s "$dir/display" ]; then
    xvfb_error="Xvfb gave no display number ($(cat "$dir/xvfb.log"))"
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$dir/display")"
}

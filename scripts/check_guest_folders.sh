#!/usr/bin/env bash
# The emulated machine of scripts/qemu_guest.sh runs from a checkout anywhere: for each kind of folder a
# user's checkout may sit in (/tmp, root's home, /run, /var/tmp, a name with blanks, accents and a comma),
# one boot with a trivial job whose share is a build folder there, beside the sources it reads. The job
# must start in its share, read the sources, write the share and its own /tmp; on a wrong mount the check
# fails with the guest's console.
#   scripts/check_guest_folders.sh IMAGE_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
image="${1:?usage: check_guest_folders.sh IMAGE_DIR}"
[ -f "$image/vmlinuz" ] || { echo "check_guest_folders.sh: no guest image in $image" >&2; exit 2; }

kinds=(/tmp /root /run /var/tmp "/tmp/Dév mc14 x, ça")
failures=0
made=()
trap 'rm -rf "${made[@]}"' EXIT
for kind in "${kinds[@]}"; do
  mkdir -p "$kind"
  checkout="$(mktemp -d "$kind/mc14-guest-folder.XXXXXX")"
  made+=("$checkout")
  [ "$kind" = "${kinds[4]}" ] && made+=("$kind")
  build="$checkout/build win32"
  mkdir -p "$build"
  token="sources of $checkout"
  printf '%s\n' "$token" > "$checkout/sources.txt"
  job="$checkout/job.sh"
  {
    printf 'sources=%q\n' "$checkout"
    # shellcheck disable=SC2016
    echo 'set -e
[ "$(pwd -P)" = "$GUEST_SHARE" ] || { echo "started in $(pwd -P), not in $GUEST_SHARE"; exit 3; }
cat "$sources/sources.txt" > read-from-sources.txt
echo "written in the guest" > "$GUEST_SHARE/written.txt"
echo own > /tmp/own-tmp && [ "$(cat /tmp/own-tmp)" = own ]
! touch "$sources/not-writable" 2>/dev/null || { echo "the sources are writable in the guest"; exit 4; }'
  } > "$job"
  start=$(date +%s)
  rc=0
  out="$(QEMU_GUEST_TIMEOUT=300 "$here/qemu_guest.sh" run "$image" "$build" "$job" "$checkout" 2>&1)" || rc=$?
  took=$(( $(date +%s) - start ))
  if [ "$rc" = 0 ] && [ "$(cat "$build/read-from-sources.txt" 2>/dev/null)" = "$token" ] &&
     [ "$(cat "$build/written.txt" 2>/dev/null)" = "written in the guest" ]; then
    echo "guest folder ok ($took s): a build under $kind"
  else
    echo "FAIL: guest folder under $kind (status $rc, $took s): $out"
    echo "--- the guest's console:"
    tail -n 30 "$build/.guest-job/console.log" 2>/dev/null || true
    failures=$((failures + 1))
  fi
done
[ "$failures" = 0 ] || { echo "check_guest_folders.sh: $failures of ${#kinds[@]} kinds of folder failed" >&2; exit 1; }
echo "the guest ran from all ${#kinds[@]} kinds of folder"

#!/usr/bin/env bash
# The bash completion offers every verb that `mc14 --help` lists and every option of each verb's usage
# line, so that it cannot fall behind the host. Usage: completion_test.sh <completion file> (mc14 on PATH).
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
complete_words() {  # words typed so far, the last one being completed
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _mc14
  printf '%s\n' "${COMPREPLY[@]}"
}
# Whether the completion of the words before the last argument offers exactly that argument. The
# replies are captured first: piped into `grep -q`, which stops reading at its first match, the writer
# could die of SIGPIPE and pipefail would report a completion that was offered as missing.
offers() {
  local replies
  replies=$(complete_words "${@:1:$#-1}")
  grep -qx -- "${!#}" <<<"$replies"
}
failed=0
verbs=$(mc14 --help | sed -n 's/^  \([a-z][a-z]*\).*/\1/p')
[ -n "$verbs" ] || { echo "no verbs in mc14 --help"; exit 1; }
for verb in $verbs; do
  if ! offers mc14 "${verb:0:2}" "$verb"; then
    echo "verb $verb is not completed"
    failed=1
  fi
  usage=$(mc14 "$verb" --help | sed -n 's/^Usage: //p')
  for option in $(grep -o -- '--\?-[a-z][a-z-]*' <<<"$usage" | sort -u); do
    if ! offers mc14 "$verb" "$([ "$verb" = etarif ] && echo answer)" "-" "$option" &&
       ! offers mc14 "$verb" "-" "$option"; then
      echo "option $option of $verb is not completed"
      failed=1
    fi
  done
done
offers mc14 get Pref "Preferences." || { echo "global classes are not completed"; failed=1; }
exit $failed

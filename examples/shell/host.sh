#!/usr/bin/env bash
# The host from a shell, as the README shows it (CI runs this file with mc14 on PATH).
set -euo pipefail

mc14 get MORIEL.PC_MargeBas
printf '%s\n' '{"id":1,"op":"global","class":"MORIEL"}' \
              '{"id":2,"op":"get","h":1,"name":"PC_MargeBas"}' | mc14 rpc
printf 'bonjour le mond\n' | mc14 spell -l - || [ $? -eq 1 ]    # exit 1: a misspelt word was found

#!/usr/bin/env bash
# Signs a Windows program file in place (Authenticode, SHA-256) with the code-signing
# certificate in $TURMLABOR_SIGN_PFX, whose password is in $TURMLABOR_SIGN_PASSWORD.
# The password reaches osslsigncode through a file only this user can read, never on a
# command line. With $TURMLABOR_SIGN_TIMESTAMP set (a time-stamping service's address)
# the signature is time-stamped, so it stays valid after the certificate expires.
#   scripts/sign-windows.sh FILE
set -euo pipefail
file="$1"
: "${TURMLABOR_SIGN_PFX:?no certificate}" "${TURMLABOR_SIGN_PASSWORD:?no password}"
secret="$(mktemp)"
chmod 600 "$secret"
trap 'rm -f "$secret" "$file.signed"' EXIT
printf '%s' "$TURMLABOR_SIGN_PASSWORD" >"$secret"
timestamp=()
if [[ -n "${TURMLABOR_SIGN_TIMESTAMP:-}" ]]; then
  timestamp=(-ts "$TURMLABOR_SIGN_TIMESTAMP")
fi
osslsigncode sign -pkcs12 "$TURMLABOR_SIGN_PFX" -readpass "$secret" -h sha256 \
  -n Turmlabor "${timestamp[@]}" -in "$file" -out "$file.signed" >/dev/null
mv "$file.signed" "$file"

#!/usr/bin/env bash
# Makes a throw-away certificate authority and a code-signing certificate from it, in
# the folder $1: ca.pem (the authority, to verify with), signing.pfx and its password in
# password.txt. For the tests only; nothing is kept.
#   tests/wine/make_test_certificate.sh FOLDER
set -euo pipefail
dir="$1"
mkdir -p "$dir"
cd "$dir"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Turmlabor Test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" \
  -keyout ca.key -out ca.pem 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=Turmlabor Test/O=Turmlabor-Projekt" \
  -keyout signing.key -out signing.csr 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >ext.cnf
openssl x509 -req -in signing.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
  -extfile ext.cnf -out signing.pem 2>/dev/null
openssl rand -hex 16 >password.txt
openssl pkcs12 -export -inkey signing.key -in signing.pem -certfile ca.pem \
  -passout file:password.txt -out signing.pfx
chmod 600 password.txt signing.pfx ca.key signing.key

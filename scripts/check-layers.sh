#!/usr/bin/env bash
# Fails when a source file includes a folder above its own layer, or when a
# layer that must link no GUI includes a Qt GUI or QML header, or when code
# breaks one of the rules that keep the features apart (below).
#
#   scripts/check-layers.sh [--known FILE] [source-root]
#
# The source root is the tree's src/ unless given; FILE is
# scripts/check-layers-known.txt unless given.
#
# Layers from the bottom; a folder may include its own layer and those below.
# Inside data the same holds for its folders: records (models) and storage
# (db) at the bottom, then sources, then repositories. Domain code reaches
# data only through records, storage values and repository interfaces, never
# a source. The component kit builds on core and the platform stand-ins only:
# the screens hand it plain values, never records or engines.
#
# Each finding carries a rule name, which the summary counts:
#   include-up, include-data, include-kit, include-source, include-gui
#                         the include directions above
#   feature-include       a display feature (display/<a>/...) includes another
#                         feature's header (display/<b>/...); the files
#                         directly in display/ are shared by all
#   app-display-include   the shell includes a display header other than a
#                         feature's registration, *_screens.h, or the
#                         shared headers directly in display/ (the ports)
#   instance              a process-wide object looked up with X::instance()
#                         in the layers that get what they need handed in,
#                         other than the few in instanceAllowed
#   variantlist-property  a QVariantList property in display: lists are
#                         record models of typed rows
#   colour-literal        an ARGB number, a QColor built from a literal or a
#                         hex colour string in display C++: colours are theme
#                         roles
#   qmllint-disable       a qmllint warning switched off instead of fixed
#   window-list           code that finds a window by searching the
#                         application's window list instead of being handed it
#   misspelling           yirv, reciept, decrimal or particually (any case)
#                         in a source line or a path: Yorv, receipt, decimal,
#                         particularly; the few stored keys and texts peers
#                         read that keep the old spelling are in guardAllowed
#   long-file             a source file of more than 1,000 lines: split it
#                         along a seam (a second file of the same class named
#                         after what it holds)
#   feature-logging       a display feature (display/<feature>/) with no
#                         logging category: none of its files declares one or
#                         includes a *_logging.h header
#
# The rules that keep the back-office lists and editors in one shape:
#   remote-write-class    a Create/Update/Delete...Remote... class declared in
#                         domain: a table's writes are TableWrites<Record>
#   remote-row-call       a call of updateRemoteRow..., createRemoteRow... or
#                         deleteRemoteRow outside data/ and domain/tables/:
#                         a row is written through TableWrites<Record>, which
#                         keeps the change-time rule of every table
#   overlay-text-properties
#                         a display class deriving from KitOverlayDialog with
#                         more than eight QString properties: an editor's
#                         fields are a form model
#   edition-layout-decision
#                         EditionLayout:: in C++ outside the registration
#                         files (*_screens.cpp, *_registration.cpp) and
#                         core/layout/edition/: a decision the editions make
#                         differently is a field of Edition
#   raw-control           a Qt Quick Controls TextField or ComboBox in display
#                         QML: the screens take the kit's inputs, which wrap
#                         them
#   raw-popup             a Popup, Menu, Drawer or Dialog made in display QML:
#                         a screen's own popup is the kit's KitModalPopup or
#                         KitMenu, which take every tap on them and keep the
#                         screen under them from taking any
#   qml-kind-number       display QML that compares a kind, type or mode with
#                         a number (row.kind === 2): compare with the Q_ENUM
#                         value's name
#   editor-without-form   a display class with a save action (a Q_INVOKABLE
#                         save...) and more than eight QString properties
#                         that exposes no FormEditor property: an editor's
#                         fields, save, delete and leave question are the
#                         kit's FormEditor over its form
#   display-storing-machine
#                         a Bloc subclass in display that names a repository
#                         in its class (its nested services, its constructor,
#                         its members): a machine that stores rows lives in
#                         domain, below the screens
#   text-error-object     a class with both a QString "text" and a QString
#                         "error" property outside ui_kit/forms/: a field of
#                         a form is the kit's FormField
#
# The rule that keeps the checkouts on one piece:
#   checkout-effects      a checkout page (display/checkout/) that reads the
#                         checkout engine's loading, error or closing effect
#                         itself: its controller hands every listener to
#                         CheckoutEffects (display/checkout/checkout_effects.h)
#
# The rule that keeps a payment on one road:
#   payment-request-built a TerminalPaymentInfo or TOrderPriceType made in
#                         display C++: a variable of either given a field, or
#                         one braced with its fields; the screens ask the
#                         domain's PaymentRequests, which decides the fields
#
# --known FILE names findings that are still being removed: lines of
# "<rule> <path>" (path under the source root, # starts a comment). A finding
# whose rule and file are listed is reported as known and does not fail the
# check; an entry that no longer matches is reported as no longer needed.
# Each entry gives its reason after a #, in words: an entry without one, or
# one that names a piece of work by its number, fails the check.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
known="$here/check-layers-known.txt"
[[ -f "$known" ]] || known=""
if [[ "${1:-}" == "--known" ]]; then
  known="${2:?check-layers: --known needs a file}"
  shift 2
  if [[ ! -f "$known" ]]; then
    echo "check-layers: no file $known" >&2
    exit 2
  fi
  known="$(cd "$(dirname "$known")" && pwd)/$(basename "$known")"
fi
root="${1:-$(dirname "$here")/src}"
if [[ ! -d "$root" ]]; then
  echo "check-layers: no folder $root" >&2
  exit 2
fi
cd "$root"
mapfile -d '' files < <(find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \
  -o -name '*.qml' -o -name '*.js' -o -name '*.mjs' \) -print0 | sort -z)
if ((${#files[@]} == 0)); then
  echo "check-layers: layers hold no sources"
  exit 0
fi
awk -v order="core data domain platform hardware server ui_kit display app" \
    -v dataOrder="models db sources repositories" \
    -v guiFree="core data domain hardware server" \
    -v kitBase="core platform ui_kit" \
    -v instanceFree="domain platform hardware server display" \
    -v instanceAllowed="SharedDB Clock AppLocalizations" \
    -v rules="include-up include-data include-kit include-source include-gui feature-include app-display-include instance variantlist-property colour-literal qmllint-disable window-list misspelling long-file feature-logging remote-write-class overlay-text-properties edition-layout-decision qml-kind-number remote-row-call editor-without-form text-error-object display-storing-machine raw-control checkout-effects payment-request-built raw-popup" \
    -v knownFile="$known" '
BEGIN {
  n = split(order, names, " ")
  for (i = 1; i <= n; i++) rank[names[i]] = i
  d = split(dataOrder, dataNames, " ")
  for (i = 1; i <= d; i++) dataRank[dataNames[i]] = i == 1 ? 2 : i
  m = split(guiFree, free, " ")
  for (i = 1; i <= m; i++) noGui[free[i]] = 1
  k = split(kitBase, kit, " ")
  for (i = 1; i <= k; i++) kitMay[kit[i]] = 1
  k = split(instanceFree, list, " ")
  for (i = 1; i <= k; i++) handedIn[list[i]] = 1
  k = split(instanceAllowed, list, " ")
  for (i = 1; i <= k; i++) mayInstance[list[i]] = 1
  ruleCount = split(rules, ruleNames, " ")
  for (i = 1; i <= ruleCount; i++) isRule[ruleNames[i]] = 1
  knownEntries = 0
  if (knownFile != "") {
    while ((getline entry < knownFile) > 0) {
      reason = ""
      if (index(entry, "#") > 0) reason = substr(entry, index(entry, "#") + 1)
      sub(/#.*/, "", entry)
      if (split(entry, f, " ") == 0) continue
      if (!(f[1] in isRule)) {
        printf "check-layers: %s names no rule: %s\n", knownFile, entry
        badKnown++
        continue
      }
      # Each entry says, after its #, what its file waits for, in words: a
      # number of a piece of work is closed long before anyone reads it.
      gsub(/^[ \t]+|[ \t]+$/, "", reason)
      if (reason == "") {
        printf "check-layers: %s gives no reason for: %s\n", knownFile, entry
        badKnown++
      } else if (reason ~ /(^|[ \t(])#?[0-9][0-9][0-9]+([:;,.)]|[ \t]|$)/) {
        printf "check-layers: %s names a piece of work by its number, not what it waits for: %s\n", knownFile, entry
        badKnown++
      }
      knownKey[f[1] " " f[2]] = 1
      knownEntries++
    }
    close(knownFile)
  }
  bad = 0
  hex = "[0-9A-Fa-f]"
}
# Reports one finding; those of a known rule and file only count.
function report(rule, message) { reportAt(rule, message, path, FNR) }
function reportAt(rule, message, where, line,   key) {
  key = rule " " where
  if (key in knownKey) {
    knownSeen[key] = 1
    knownHits[rule]++
    printf "known %s:%d: %s [%s]\n", where, line, message, rule
  } else {
    hits[rule]++
    bad++
    printf "%s:%d: %s [%s]\n", where, line, message, rule
  }
}
# The line without its comments, strings kept; inBlock carries a /* */
# comment over to the next line.
function code(line,   out, i, c, quote) {
  if (!inBlock && index(line, "/") == 0) return line
  out = ""
  quote = ""
  for (i = 1; i <= length(line); i++) {
    c = substr(line, i, 1)
    if (inBlock) {
      if (c == "*" && substr(line, i + 1, 1) == "/") { inBlock = 0; i++ }
      continue
    }
    if (quote != "") {
      out = out c
      if (c == "\\") { out = out substr(line, i + 1, 1); i++ }
      else if (c == quote) quote = ""
      continue
    }
    if (c == "/" && substr(line, i + 1, 1) == "/") break
    if (c == "/" && substr(line, i + 1, 1) == "*") { inBlock = 1; i++; continue }
    if (c == "\"" || c == "\047") quote = c
    out = out c
  }
  return out
}
FNR == 1 {
  path = FILENAME
  sub(/^\.\//, "", path)
  split(path, parts, "/")
  own = parts[1]
  ownData = own == "data" ? parts[2] : ""
  # display/<feature>/...: a file directly in display/ belongs to no feature.
  ownFeature = own == "display" && parts[3] != "" ? parts[2] : ""
  cxx = path ~ /\.(h|hpp|cpp)$/
  inBlock = 0
  split("", paymentVars)
}
# The guard rails (misspelling, long-file, feature-logging): every line of a
# file of a layer, comments and QML too, before the rules below skip lines.
(own in rank) { guardLine() }
!(own in rank) { next }
/qmllint[ \t]+disable/ {
  report("qmllint-disable", "switches a qmllint warning off")
}
# The back-office house. These rules read the code through house(), which
# keeps its own comment state so that they stay out of the rules above.
FNR == 1 { houseBlock = 0 }
function house(line,   saved, out) {
  saved = inBlock
  inBlock = houseBlock
  out = code(line)
  houseBlock = inBlock
  inBlock = saved
  return out
}
{ houseText = house($0) }
own == "domain" && cxx && houseText ~ /(^|[^A-Za-z0-9_])(class|struct)[ \t]+(Create|Update|Delete)[A-Za-z0-9_]*Remote/ {
  rest = houseText
  sub(/.*(^|[^A-Za-z0-9_])(class|struct)[ \t]+/, "", rest)
  name = rest
  sub(/[^A-Za-z0-9_].*/, "", name)
  rest = substr(rest, length(name) + 1)
  if (rest !~ /^[ \t]*;/)
    report("remote-write-class", sprintf("declares %s: a table'"'"'s writes go through TableWrites<Record>", name))
}
own != "data" && path !~ /^domain\/tables\// && cxx && \
    houseText ~ /(^|[^A-Za-z0-9_])(updateRemoteRow[A-Za-z0-9_]*|createRemoteRow[A-Za-z0-9_]*|deleteRemoteRow)[ \t]*\(/ {
  report("remote-row-call", "writes a row by hand: write it through TableWrites<Record>")
}
# A class runs from its head to the next class head or the end of its file;
# its head runs to its first brace, so a base on a line of its own counts.
FNR == 1 { overlayClass = ""; overlayHead = 0 }
own == "display" && cxx && houseText ~ /^[ \t]*(class|struct)[ \t]+[A-Za-z_]/ && houseText !~ /;[ \t]*$/ {
  overlayClass = houseText
  sub(/^[ \t]*(class|struct)[ \t]+/, "", overlayClass)
  sub(/[^A-Za-z0-9_].*/, "", overlayClass)
  overlayHead = 1
  overlayDialog = 0
  overlayTexts = 0
}
own == "display" && cxx && overlayHead {
  head = houseText
  if (index(head, "{") > 0) {
    head = substr(head, 1, index(head, "{") - 1)
    overlayHead = 0
  }
  if (head ~ /(^|[^A-Za-z0-9_])KitOverlayDialog([^A-Za-z0-9_]|$)/) overlayDialog = 1
}
own == "display" && cxx && overlayDialog && houseText ~ /Q_PROPERTY[ \t]*\([ \t]*(const[ \t]+)?QString[ \t&]/ {
  if (++overlayTexts == 9)
    report("overlay-text-properties", sprintf("%s holds more than eight text properties: declare its fields in a form model", overlayClass))
}
cxx && houseText ~ /(^|[^A-Za-z0-9_])EditionLayout[ \t]*::/ && path !~ /(_screens|_registration)\.cpp$/ && path !~ /^core\/layout\/edition\// {
  report("edition-layout-decision", "decides by EditionLayout: read a field of the Edition, or pick the view in the registration")
}
own == "display" && path ~ /\.qml$/ && \
    (houseText ~ /(^|[^A-Za-z0-9_$])(kind|type|mode)[ \t]*[!=]==?[ \t]*-?[0-9]/ ||
     houseText ~ /[0-9][ \t]*[!=]==?[ \t]*([A-Za-z_$][A-Za-z0-9_$]*\.)*(kind|type|mode)([^A-Za-z0-9_$]|$)/) {
  report("qml-kind-number", "compares a kind, type or mode with a number: compare with its Q_ENUM name")
}
own == "display" && path ~ /\.qml$/ && houseText ~ /(^|[^A-Za-z0-9_])(TextField|ComboBox)[ \t]*\{/ {
  report("raw-control", "makes a raw Controls TextField or ComboBox: take a text field or drop-down of the kit")
}
own == "display" && path ~ /\.qml$/ && houseText ~ /(^|[^A-Za-z0-9_])(Popup|Menu|Drawer|Dialog)[ \t]*\{/ {
  report("raw-popup", "makes a raw Popup, Menu, Drawer or Dialog: take the kit KitModalPopup or KitMenu, or raise a dialog through the dialog host")
}
# The class of an editor or a field, judged once it ends: at the next class
# head written at the start of a line (a nested one is indented), at the end
# of its file, or at the end of the run.
function formClassEnd() {
  if (formClass == "") return
  if (formClassPath ~ /^display\// && formSaves && formTexts > 8 && !formEditor)
    reportAt("editor-without-form", sprintf("%s saves %d text properties of its own: expose a FormEditor over a form of fields", formClass, formTexts), formClassPath, formClassLine)
  if (formText && formError && formClassPath !~ /^ui_kit\/forms\//)
    reportAt("text-error-object", sprintf("%s holds a text and an error property: make it a FormField of a form", formClass), formClassPath, formClassLine)
  if (formClassPath ~ /^display\// && formBloc && formRepository != "")
    reportAt("display-storing-machine", sprintf("%s is a machine over %s: a machine that stores rows lives in domain", formClass, formRepository), formClassPath, formClassLine)
  formClass = ""
}
FNR == 1 { formClassEnd() }
cxx && houseText ~ /^(class|struct)[ \t]+[A-Za-z_]/ && houseText !~ /;[ \t]*$/ {
  formClassEnd()
  formClass = houseText
  sub(/^(class|struct)[ \t]+/, "", formClass)
  sub(/[^A-Za-z0-9_].*/, "", formClass)
  formClassPath = path
  formClassLine = FNR
  formSaves = formTexts = formEditor = formText = formError = formBloc = 0
  formHeadOpen = 1
  formRepository = ""
}
cxx && formClass != "" {
  # The head runs to its first brace: a base on a line of its own counts.
  if (formHeadOpen && houseText ~ /(^|[^A-Za-z0-9_])public[ \t]+Bloc[ \t]*</) formBloc = 1
  if (index(houseText, "{") > 0) formHeadOpen = 0
  if (formRepository == "" && match(houseText, /[A-Za-z0-9_]*Repository[A-Za-z0-9_]*[ \t]*[>&*]/)) {
    formRepository = substr(houseText, RSTART, RLENGTH)
    sub(/[ \t>&*]+$/, "", formRepository)
  }
  if (houseText ~ /Q_INVOKABLE[ \t].*(^|[^A-Za-z0-9_])save[A-Za-z0-9_]*[ \t]*\(/) formSaves = 1
  if (houseText ~ /Q_PROPERTY[ \t]*\([ \t]*FormEditor[ \t]*\*/) formEditor = 1
  if (houseText ~ /Q_PROPERTY[ \t]*\([ \t]*(const[ \t]+)?QString[ \t&]/) {
    formTexts++
    if (houseText ~ /QString[ \t&]+text[ \t]+(READ|MEMBER)[ \t]/) formText = 1
    if (houseText ~ /QString[ \t&]+error[ \t]+(READ|MEMBER)[ \t]/) formError = 1
  }
}
END { formClassEnd() }
# End of the back-office house.
# The checkouts follow the loading, error and closing effects of the engine
# through one piece; a page that reads them itself is a copy of it.
own == "display" && cxx && path ~ /^display\/checkout\// && path !~ /^display\/checkout\/checkout_effects\.(h|cpp)$/ && \
    houseText ~ /NewOrderCheckoutListener[ \t]*::[ \t]*(showLoading|hideLoading|showError|showClosing)([^A-Za-z0-9_]|$)/ {
  report("checkout-effects", "follows the checkout engine'"'"'s loading, error or closing effect itself: hand the listener to CheckoutEffects")
}
!cxx { next }
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
  line = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
  opener = substr(line, 1, 1)
  closer = opener == "<" ? ">" : "\""
  rest = substr(line, 2)
  end = index(rest, closer)
  if (end == 0) next
  target = substr(rest, 1, end - 1)
  if (opener == "\"") {
    tn = split(target, tparts, "/")
    top = tparts[1]
    if ((top in rank) && rank[top] > rank[own])
      report("include-up", sprintf("includes \"%s\": %s is above %s", target, top, own))
    if (top == "data" && (ownData in dataRank) && (tparts[2] in dataRank) && dataRank[tparts[2]] > dataRank[ownData])
      report("include-data", sprintf("includes \"%s\": data/%s is above data/%s", target, tparts[2], ownData))
    if (own == "ui_kit" && (top in rank) && !(top in kitMay))
      report("include-kit", sprintf("includes \"%s\": the kit builds on core and platform only", target))
    if (own == "domain" && top == "data" && tparts[2] == "sources")
      report("include-source", sprintf("includes \"%s\": domain reaches data through repositories, not sources", target))
    if (ownFeature != "" && top == "display" && tn >= 3 && tparts[2] != ownFeature)
      report("feature-include", sprintf("includes \"%s\": the display feature %s includes the feature %s", target, ownFeature, tparts[2]))
    if (own == "app" && top == "display" && tn >= 3 && target !~ /_screens\.h$/)
      report("app-display-include", sprintf("includes \"%s\": the shell includes a feature through its *_screens.h only", target))
  }
  if ((own in noGui) && target ~ /^(QtGui|QtQml|QtQuick|QtQuickControls2)(\/|$)|^QGuiApplication$|^QQml|^QQuick/)
    report("include-gui", sprintf("includes <%s>: %s links no GUI or QML", target, own))
  next
}
{
  text = code($0)
  if (text ~ /^[ \t]*$/) next
  if (own in handedIn) {
    rest = text
    while (match(rest, /[A-Za-z_][A-Za-z0-9_]*::instance[ \t]*\(/)) {
      name = substr(rest, RSTART, RLENGTH)
      sub(/::instance.*/, "", name)
      rest = substr(rest, RSTART + RLENGTH)
      if (!(name in mayInstance))
        report("instance", sprintf("looks up %s::instance(): %s gets what it needs handed in", name, own))
    }
  }
  if (text ~ /(topLevelWindows|allWindows|topLevelWidgets|allWidgets)[ \t]*\(/)
    report("window-list", "searches the application'"'"'s window list: hand the code its window")
  if (own != "display") next
  if (text ~ /Q_PROPERTY[ \t]*\([ \t]*(const[ \t]+)?(QVariantList|QList<QVariant>)[ \t&]/)
    report("variantlist-property", "declares a QVariantList property: use a record model of typed rows")
  if (text ~ ("(^|[^A-Za-z0-9_])0[xX]" hex hex hex hex hex hex hex hex "([^0-9A-Fa-f]|$)") ||
      text ~ /QColor[ \t]*[({][ \t]*(0[xX]|[0-9]|"|u"|\047|Qt::|QString|QLatin1String)/ ||
      text ~ /QColor::from[A-Za-z]*[ \t]*\([ \t]*(0[xX]|[0-9]|"|u"|QString|QLatin1String)/ ||
      text ~ /qRgba?[ \t]*\([ \t]*[0-9]/ ||
      text ~ ("\"#" hex hex hex hex hex hex "(" hex hex ")?\""))
    report("colour-literal", "writes a colour literal: name a theme role")
  paymentBuilt(text)
}
# A payment request or row made or changed field by field in a screen. A
# variable of either type is remembered for the rest of its file; the first
# field given to it is the finding.
function paymentBuilt(line,   name, v, pattern) {
  if (line ~ /(^|[^A-Za-z0-9_])(TerminalPaymentInfo|TOrderPriceType)[ \t]*\{[ \t]*[^} \t]/) {
    report("payment-request-built", "builds a payment request or row with its fields: ask PaymentRequests")
    return
  }
  if (match(line, /(^|[^A-Za-z0-9_:<,])(TerminalPaymentInfo|TOrderPriceType)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[;{=(]/)) {
    name = substr(line, RSTART, RLENGTH)
    sub(/^.*(TerminalPaymentInfo|TOrderPriceType)[ \t]+/, "", name)
    sub(/[^A-Za-z0-9_].*/, "", name)
    paymentVars[name] = 1
    return
  }
  for (v in paymentVars) {
    pattern = "(^|[^A-Za-z0-9_.>])" v "[ \t]*\\.[A-Za-z_][A-Za-z0-9_]*[ \t]*=([^=]|$)"
    if (line !~ pattern) continue
    report("payment-request-built", sprintf("gives %s a field: ask PaymentRequests for the request or row", v))
    delete paymentVars[v]
  }
}
# --- guard rails: misspelling, long-file, feature-logging ---
BEGIN {
  guardWords = "yirv|reciept|decrimal|particually"
  guardRight["yirv"] = "Yorv"
  guardRight["reciept"] = "receipt"
  guardRight["decrimal"] = "decimal"
  guardRight["particually"] = "particularly"
  guardLimit = 1000
  # Spellings kept because they are stored or read by a peer, where a new
  # spelling would break what is already there: two setting keys of the
  # "interface.order" rows the back office sends, the label names that
  # stored print templates name, and the e-mail subject and the logged
  # failure text of the receipt options as the back office receives them.
  split("input_decrimal_digits|print_kitchen_reciept_before_pay|recieptTitle|recieptFooter|" \
        "Your reciept|Reciept link is empty", guardAllowed, "|")
}
# The line without the allowed spellings, each taken only as a whole word.
function guardStrip(line,   i, at, word, before, after, rest, out) {
  for (i = 1; i in guardAllowed; i++) {
    word = guardAllowed[i]
    out = ""
    rest = line
    while ((at = index(rest, word)) > 0) {
      before = at > 1 ? substr(rest, at - 1, 1) : ""
      after = substr(rest, at + length(word), 1)
      if (before !~ /[A-Za-z0-9_]/ && after !~ /[A-Za-z0-9_]/) out = out substr(rest, 1, at - 1)
      else out = out substr(rest, 1, at + length(word) - 1)
      rest = substr(rest, at + length(word))
    }
    line = out rest
  }
  return line
}
# The finding of the misspelling that match() just found in `text`.
function guardMisspelt(text, where,   word) {
  word = substr(text, RSTART, RLENGTH)
  report("misspelling", sprintf("%s \"%s\": write %s", where, word, guardRight[tolower(word)]))
}
function guardLine(   rest) {
  if (FNR == 1) {
    if (match(tolower(path), guardWords)) guardMisspelt(path, "the path spells")
    if (ownFeature != "") guardFeatures[ownFeature] = 1
  }
  if (FNR == guardLimit + 1)
    report("long-file", sprintf("runs past %d lines: split the file along a seam", guardLimit))
  if (ownFeature != "" && !(ownFeature in guardLogged) &&
      (path ~ /_logging\.h$/ || $0 ~ /Q_(DECLARE_)?LOGGING_CATEGORY[ \t]*\(|#[ \t]*include[ \t]*[<"][^>"]*_logging\.h[>"]/))
    guardLogged[ownFeature] = 1
  if (!match(tolower($0), guardWords)) return
  rest = guardStrip($0)
  if (match(tolower(rest), guardWords)) guardMisspelt(rest, "spells")
}
# A finding of a whole folder rather than a line of a file.
function guardReportFolder(rule, folder, message,   key) {
  key = rule " " folder
  if (key in knownKey) {
    knownSeen[key] = 1
    knownHits[rule]++
    printf "known %s: %s [%s]\n", folder, message, rule
  } else {
    hits[rule]++
    bad++
    printf "%s: %s [%s]\n", folder, message, rule
  }
}
END {
  for (feature in guardFeatures)
    if (!(feature in guardLogged))
      guardReportFolder("feature-logging", "display/" feature, "has no logging category: add " feature \
                        "_logging.{h,cpp} declaring velmar.display." feature)
}
# --- end of the guard rails ---
END {
  for (i = 1; i <= ruleCount; i++) {
    r = ruleNames[i]
    if (hits[r] + knownHits[r] > 0)
      printf "check-layers: %s: %d finding(s), %d of them known\n", r, hits[r] + knownHits[r], knownHits[r] + 0
  }
  for (key in knownKey)
    if (!(key in knownSeen)) printf "check-layers: known entry no longer needed: %s\n", key
  if (bad > 0 || badKnown > 0) {
    printf "check-layers: %d finding(s) break the layer rules\n", bad
    exit 1
  }
  print "check-layers: every include points down and every rule holds"
}' "${files[@]}"

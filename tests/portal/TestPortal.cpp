/*
 * Serves fake tax-portal pages from four local TCP servers and records what those pages report
 * back. Each server's callback passes its socket and its accumulated bytes to serve. serve waits
 * for a whole HTTP request, cuts it from the buffer and asks page for a reply by server index and
 * path. page routes each request, sets and clears the sign-in flags, and appends to requests and
 * records. It builds its HTML through html, f2FormPage, e3FormPage and e3AuxPanels. Every page
 * carries the rec script, so events reach records in the order the page fired them.
 */
#include "TestPortal.h"

#include <QSettings>
#include <QTcpSocket>
#include <QUrlQuery>

#include "platform/Paths.h"

namespace vlt::test {

namespace {

// Indexes into m_servers. This order decides which server each base getter and each route in page
// refers to.
enum { kSsoOldServer, kSsoNewServer, kPortalServer, kVatServer };

// The POST is synchronous, and page stores the body before serve answers. So each record is in
// place before the page's handler goes on, and records keep the order of the events.
const char* const kRecordScript =
    "<script>function rec(t){var x=new XMLHttpRequest();x.open('POST','/record',false);x.send(t);}</script>";

// Title and body are inserted unescaped, so callers pass ready markup. The one multi-argument arg
// call fills %1 to %3 in a single pass.
QString html(const QString& title, const QString& body) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>%2</head><body>%3</body></html>")
        .arg(title, QString::fromLatin1(kRecordScript), body);
}

// The boxes of the portal's F2 form, with two that the program must leave alone or read by
// their first three digits.
QString f2FormPage() {
    QString inputs;
    // Each box becomes one text input named "declaration.document.content.f<box>", in this order.
    // Its change handler records "change <name>=<value>".
    const int boxes[] = {301, 302, 303, 304, 305, 306, 307, 310, 312, 342, 345, 348, 349, 361, 362, 363, 364, 365, 366,
                         381, 382, 383, 384, 385, 386, 400, 401, 402, 407, 411, 422, 423, 483, 503, 906, 907, 908, 3011};
    // Only box 307 starts with a value ("keep"); every other box starts empty.
    for (int b : boxes)
        inputs += QStringLiteral("<input type=\"text\" name=\"declaration.document.content.f%1\" value=\"%2\" "
                                 "onchange=\"rec('change '+this.name+'='+this.value)\">\n")
                      .arg(b)
                      .arg(b == 307 ? QStringLiteral("keep") : QString());
    return html(QStringLiteral("F2"), QStringLiteral("<form name=\"f2\">%1</form>").arg(inputs));
}

QString e3AuxPanels();

// The portal's E3 page: the form (named by "form", tax number "afm") with its selects, one input
// per name given, one breakdown input outside the form, the legal entity's entry "Ε3" elsewhere,
// and the seven panels of the auxiliary tables. Unless quiet, changes and clicks are recorded.
QString e3FormPage(const QString& formName, const QString& afm, const QStringList& names, bool quiet) {
    // Inputs record on click, not on change, as "click <name>=<value>". With quiet set, both
    // handler strings are empty and the page records nothing from inputs or selects.
    const QString onInput = quiet ? QString() : QStringLiteral(" onclick=\"rec('click '+this.name+'='+this.value)\"");
    // Selects record the chosen index rather than the value, as "select <name>=<index>".
    const QString onSelect = quiet ? QString() : QStringLiteral(" onchange=\"rec('select '+this.name+'='+this.selectedIndex)\"");
    QString form;
    // afm is HTML-escaped before it goes into the attribute. The names in the list and the form
    // name's use elsewhere are handled separately.
    form += QStringLiteral("<input type=\"text\" name=\"afm\" value=\"%1\">\n").arg(afm.toHtmlEscaped());
    // Nine selects, each with options 0 to 7 whose value equals their index, so the value and
    // selectedIndex always agree here.
    for (const char* sel : {"emporikh_idiothta", "n2238", "askhsh_drasthriothtas", "ontothtes", "e043", "e044", "e046", "e049", "e050"}) {
        QString options;
        for (int i = 0; i < 8; ++i) options += QStringLiteral("<option value=\"%1\">%1</option>").arg(i);
        form += QStringLiteral("<select name=\"%1\"%2>%3</select>\n").arg(QString::fromLatin1(sel), onSelect, options);
    }
    for (const QString& n : names) form += QStringLiteral("<input type=\"text\" name=\"%1\"%2>\n").arg(n, onInput);
    // e21021 is written before the form and outside it, so it is not one of the form's elements.
    // Only a page-wide lookup reaches it. The form name is escaped.
    return html(QStringLiteral("E3"), QStringLiteral("<input type=\"text\" name=\"e21021\"%1>\n<form name=\"%2\">%3</form>\n<input type=\"button\" value=\"Ε3\">%4")
                                          .arg(onInput, formName.toHtmlEscaped(), form, e3AuxPanels()));
}

// One pop-up panel of an auxiliary table: its open script shows the panel with the new-row
// button, two delete inputs of the page's rows and the close button;
// the new-row script empties and shows the row form with its update button; the commit script
// records the form's fields in order ("row <table> a|b|.."); deletes, opening and closing are
// recorded too.
struct TestPortalAuxPanel {
    // Three-digit table number, used in element ids and in every record the panel makes.
    const char* table;
    // Name of the global script function that shows the panel; the same goes for add and commit
    // below.
    const char* open;
    // Name shared by both delete inputs of the panel.
    const char* deleteName;
    const char* add;
    const char* commit;
    // The close button's onclick text. Only the part before '(' becomes the defined function's
    // name, so any argument written here is ignored.
    const char* close;
    std::initializer_list<const char*> fields;  // element ids; "sel:<options>:" before a select's id
};

QString e3AuxPanels() {
    // The leading '|' makes the first value empty, so split gives "", "DE", "GR", and index 0 of a
    // country select is blank.
    static const char* const countries = "|DE|GR";
    const TestPortalAuxPanel panels[] = {
        {"037", "conne3", "b_CONNECTEDE3_Delete", "CONNECTEDE3_add", "CONNECTEDE3AddAjax", "Connected_close(5)",
         {"sel:country:descr_add_CONNECTEDE3_COUNTRY", "descr_add_CONNECTEDE3_TIN", "descr_add_CONNECTEDE3_NAME",
          "sel:pct:descr_add_CONNECTEDE3_POSOSTO"}},
        {"038", "metoxoi", "b_METOXOI_Delete", "METOXOI_add", "METOXOIAddAjax", "Metoxoi_close()",
         {"descr_add_METOXOI_AFM", "descr_add_METOXOI_AR", "sel:pct:descr_add_METOXOI_POSOSTO", "sel:kind:descr_add_METOXOI_EIDOS"}},
        {"039", "eie", "b_Websites_Delete", "ABWebsites_add", "ABWebsitesAddAjax", "Websites_close(5)", {"descr_add_website"}},
        {"040", "business_acc_modal_open", "b_Business_ACC_Delete", "Business_ACC_add", "Business_ACC_AddAjax",
         "Business_acc_close(5)", {"sel:provider:descr_add_Business_id", "descr_add_Business_iban", "descr_add_Business_pos_number"}},
        {"042", "eEmails", "b_Emails_Delete", "Emails_add", "EmailsAddAjax", "Emails_close(5)", {"descr_add_email"}},
        {"045", "ESHOP", "b_ESHOP_Delete", "ESHOP_add", "ESHOPAddAjax", "Eshop_close(5)",
         {"sel:country:descr_add_ESHOP_COUNTRY_ID", "descr_add_ESHOP_AFM", "descr_add_ESHOP_NAME", "descr_add_ESHOP_URL"}},
        {"060", "rent", "b_rent_Delete", "rent_add", "rentAddAjax", "Rent_close(5)",
         {"descr_add_rent_ar_paroxis", "descr_add_rent_address", "descr_add_rent_egkatastasi", "descr_add_rent_hm_apo",
          "descr_add_rent_hm_eos", "descr_add_afm_rent", "sel:kind:descr_add_rent_paraxorisi", "descr_add_rent_poso"}},
    };
    // An unknown kind gives no options, which leaves an empty select.
    const auto options = [](const QString& kind) {
        QStringList values;
        if (kind == QLatin1String("country")) values = QString::fromLatin1(countries).split(QLatin1Char('|'));
        if (kind == QLatin1String("kind")) values = QStringList{QString(), QStringLiteral("0"), QStringLiteral("1")};
        if (kind == QLatin1String("provider")) values = QStringList{QString(), QStringLiteral("011"), QStringLiteral("172")};
        // pct yields 101 options, "0" to "100". Unlike the other kinds there is no blank first
        // entry, so index 0 means "0".
        if (kind == QLatin1String("pct"))
            for (int i = 0; i <= 100; ++i) values << QString::number(i);
        QString o;
        for (const QString& v : values) o += QStringLiteral("<option value=\"%1\">%1</option>").arg(v);
        return o;
    };
    QString out;
    for (const TestPortalAuxPanel& p : panels) {
        const QString t = QString::fromLatin1(p.table);
        const QString close = QString::fromLatin1(p.close);
        // For example, "Connected_close(5)" gives "Connected_close" and "Metoxoi_close()" gives
        // "Metoxoi_close".
        const QString closeFn = close.section(QLatin1Char('('), 0, 0);
        QString del;
        // Two same-named delete inputs per panel. Each records "delete <table>", removes itself so
        // that the next lookup by name finds the other, and returns false so the image input does
        // nothing further.
        for (int i = 0; i < 2; ++i)
            del += QStringLiteral("<input type=\"image\" name=\"%1\" src=\"/img/delete.gif\" "
                                  "onclick=\"rec('delete %2');this.remove();return false;\">\n")
                       .arg(QString::fromLatin1(p.deleteName), t);
        QString fields;
        QStringList ids;
        for (const char* f : p.fields) {
            const QString field = QString::fromLatin1(f);
            // For "sel:country:descr_add_X", section 2 gives the id "descr_add_X" and section 1
            // gives the kind "country". Section 2 runs to the end of the string, so any later
            // colons would stay in the id.
            if (field.startsWith(QLatin1String("sel:"))) {
                ids << field.section(QLatin1Char(':'), 2);
                fields += QStringLiteral("<select id=\"%1\">%2</select>\n").arg(ids.last(), options(field.section(QLatin1Char(':'), 1, 1)));
            } else {
                ids << field;
                fields += QStringLiteral("<input id=\"%1\">\n").arg(field);
            }
        }
        // Builds a JavaScript array body such as 'a','b' from the ids, without escaping them.
        const QString idList = QLatin1Char('\'') + ids.join(QStringLiteral("','")) + QLatin1Char('\'');
        // The new-row and update buttons have no handlers, so only calling the named functions
        // opens, clears, commits or closes a panel. Commit joins element values with '|'. A select
        // therefore reports its option value, not its index, and an empty input leaves an empty
        // segment, as in "GR|094019245||...". %7 is used by both the clear and the commit
        // function.
        out += QStringLiteral(
                   "<div id=\"panel%1\" style=\"display:none\"><button type=\"button\">Εισαγωγή νέας εγγραφής</button>\n%2"
                   "<button type=\"button\" onclick=\"%3\">X</button></div>\n"
                   "<div id=\"rowform%1\" style=\"display:none\"><button type=\"button\">Ενημέρωση</button>\n%4</div>\n"
                   "<script>\n"
                   "function %5(){document.getElementById('panel%1').style.display='';rec('open %1');}\n"
                   "function %6(){document.getElementById('rowform%1').style.display='';[%7].forEach(function(i){"
                   "var e=document.getElementById(i);if(e.tagName=='INPUT')e.value='';else e.selectedIndex=0;});}\n"
                   "function %8(){rec('row %1 '+[%7].map(function(i){return document.getElementById(i).value;}).join('|'));"
                   "document.getElementById('rowform%1').style.display='none';}\n"
                   "function %9(){document.getElementById('panel%1').style.display='none';rec('close %1');}\n"
                   "</script>\n")
                   .arg(t, del, close, fields, QString::fromLatin1(p.open), QString::fromLatin1(p.add), idList,
                        QString::fromLatin1(p.commit), closeFn);
    }
    return out;
}

}  // namespace

// Each callback captures its index so serve knows which of the four servers it answers for. It
// also captures this, which stays valid because the servers are members destroyed with the portal.
TestPortal::TestPortal() {
    for (int i = 0; i < 4; ++i)
        m_servers[i] = std::make_unique<LocalServer>([this, i](QTcpSocket* s, QByteArray& b) { serve(i, s, b); });
}

TestPortal::~TestPortal() = default;

QString TestPortal::ssoOldBase() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_servers[kSsoOldServer]->port()); }
QString TestPortal::ssoNewBase() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_servers[kSsoNewServer]->port()); }
QString TestPortal::portalBase() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_servers[kPortalServer]->port()); }
QString TestPortal::vatBase() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_servers[kVatServer]->port()); }

// Must run after construction, once the ports exist, and before any code reads these settings.
// Otherwise that code keeps whatever bases were stored before.
void TestPortal::install() const {
    QSettings& s = paths::settings();
    s.setValue(QStringLiteral("SsoOldBase"), ssoOldBase());
    s.setValue(QStringLiteral("SsoNewBase"), ssoNewBase());
    s.setValue(QStringLiteral("PortalBase"), portalBase());
    s.setValue(QStringLiteral("VatPortalBase"), vatBase());
}

// Called with everything received so far on the connection. Nothing is consumed until the blank
// line and the whole body are present. For example, with the head ending at index 100 and
// Content-Length 20, serve needs 124 bytes.
void TestPortal::serve(int server, QTcpSocket* socket, QByteArray& buffer) {
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QByteArray head = buffer.left(end);
    int length = 0;
    // Header names match without regard to case, and the value starts after the 15 characters of
    // "content-length:". A missing header or a value that does not parse leaves the length at 0.
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toInt();
    if (buffer.size() < end + 4 + length) return;
    const QByteArray body = buffer.mid(end + 4, length);
    // Removes exactly this request from the buffer.
    buffer.remove(0, end + 4 + length);
    // The request line splits on spaces into the method and the path with its query. value()
    // yields an empty string if a part is absent.
    const QList<QByteArray> first = head.left(head.indexOf('\r')).split(' ');
    const QString method = QString::fromLatin1(first.value(0));
    const QString path = QString::fromLatin1(first.value(1));
    // page may replace this status and fill location; an empty location adds no header.
    QByteArray status = "200 OK";
    QString location;
    const QByteArray content = page(server, method, path, QString::fromUtf8(body), &status, &location).toUtf8();
    QByteArray reply = "HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n";
    if (!location.isEmpty()) reply += "Location: " + location.toUtf8() + "\r\n";
    // Content-Length counts UTF-8 bytes, not characters. Every reply ends the connection after it
    // is written.
    reply += "Content-Length: " + QByteArray::number(content.size()) + "\r\nConnection: close\r\n\r\n" + content;
    socket->write(reply);
    socket->disconnectFromHost();
}

QString TestPortal::page(int server, const QString& method, const QString& fullPath, const QString& body,
                         QByteArray* status, QString* location) {
    const QString path = fullPath.section(QLatin1Char('?'), 0, 0);
    // Only the query part is parsed. Page parameters such as service, form, afm and quiet come
    // from here, never from the body.
    const QUrlQuery query(fullPath.section(QLatin1Char('?'), 1));
    // /record is accepted on every server and is kept out of requests. The raw body becomes one
    // record line.
    if (path == QLatin1String("/record")) {
        records << body;
        return QString();
    }
    // Favicon fetches are left out, so requests lists only the loads the pages and tests caused.
    if (path != QLatin1String("/favicon.ico")) requests << method + QLatin1Char(' ') + path;
    // Sets a 302 status with the target and returns an empty body.
    const auto redirect = [&](const QString& to) {
        *status = "302 Found";
        *location = to;
        return QString();
    };

    // A login page on any server, for the pages that are not the portal's.
    const bool foreign = path == QLatin1String("/foreign/login.jsp");
    // The foreign login page is served on any server and never signs anyone in, even on POST. Its
    // form posts to the relative /mylogin/login.jsp, which only the old login server handles.
    if ((server == kSsoOldServer && path == QLatin1String("/mylogin/login.jsp")) || foreign) {
        if (method == QLatin1String("POST") && !foreign) {
            const QUrlQuery form(body);
            records << QStringLiteral("login ") + form.queryItemValue(QStringLiteral("username"));
            // The hidden service field decides the result. "income" signs in to income and returns
            // to the year page; any other value, including empty, signs in to VAT.
            if (form.queryItemValue(QStringLiteral("service")) == QLatin1String("income")) {
                incomeSignedIn = true;
                return redirect(portalBase() + QStringLiteral("/webtax/incomefp/year"));
            }
            vatSignedIn = true;
            return redirect(vatBase() + QStringLiteral("/taxisnet/vat"));
        }
        // On GET, the hidden field copies the query's service value unescaped. So
        // "?service=income" from a redirect comes back in the posted form.
        return html(QStringLiteral("Login"),
                    QStringLiteral("<form name=\"login\" method=\"post\" action=\"/mylogin/login.jsp\">"
                                   "<input type=\"hidden\" name=\"service\" value=\"%1\">"
                                   "<input type=\"text\" id=\"username\" name=\"username\">"
                                   "<input type=\"password\" id=\"password\" name=\"password\">"
                                   "<input type=\"submit\" name=\"btn_login\" value=\"Σύνδεση\"></form>")
                        .arg(query.queryItemValue(QStringLiteral("service"))));
    }
    if (server == kPortalServer && path == QLatin1String("/webtax/incomefp/year")) {
        // When not signed in, this goes to the login with service=income, whose successful post
        // redirects back here.
        if (!incomeSignedIn) return redirect(ssoOldBase() + QStringLiteral("/mylogin/login.jsp?service=income"));
        return html(QStringLiteral("Year"),
                    QStringLiteral("<a href=\"#\" name=\"Image17\" onclick=\"rec('click Image17');return false;\">Είσοδος</a>"));
    }
    // Answers without any sign-in check.
    if (server == kPortalServer && path == QLatin1String("/taxisnet/income/protected/displayLegalEntitiesList.htm"))
        return html(QStringLiteral("Entities"), QStringLiteral("<table id=\"results\"><tr><td>1</td></tr></table>"));
    if (server == kVatServer && path == QLatin1String("/taxisnet/vat")) {
        // The frameset is returned before the sign-in check, so with olderEntry set this page
        // never redirects to the login.
        if (olderEntry) {
            return QStringLiteral("<!DOCTYPE html><html><head><title>Entry</title></head><frameset rows=\"50%,50%\">"
                                  "<frame name=\"menu\" src=\"/taxisnet/vat/menu.htm\"><frame name=\"news\" src=\"/taxisnet/vat/news.htm\">"
                                  "</frameset></html>");
        }
        if (!vatSignedIn) return redirect(ssoOldBase() + QStringLiteral("/mylogin/login.jsp?service=vat"));
        return html(QStringLiteral("VAT"),
                    QStringLiteral("<input type=\"button\" name=\"typeBtn\" value=\"Φ2\" "
                                   "onclick=\"location.href='/taxisnet/vat/f2.htm'\">"));
    }
    if (server == kVatServer && path == QLatin1String("/taxisnet/vat/menu.htm")) {
        // Elements 0 to 55 (html, head, meta, title, script, body, 50 spans), then element 56.
        QString spans;
        // The entry link targets _top, so clicking it replaces the whole frameset with the login
        // page.
        for (int i = 0; i < 50; ++i) spans += QStringLiteral("<span>%1</span>").arg(i);
        return html(QStringLiteral("Menu"),
                    spans + QStringLiteral("<a id=\"entry\" href=\"/taxisnet/vat/login.htm\" target=\"_top\" "
                                           "onclick=\"rec('click entry')\">Είσοδος</a>"));
    }
    if (server == kVatServer && path == QLatin1String("/taxisnet/vat/news.htm")) return html(QStringLiteral("News"), QString());
    // ok1 records the c2 text and only the length of c3. For example, "click ok1 user1 5" for the
    // password "pass1". Nothing on this page signs in.
    if (server == kVatServer && path == QLatin1String("/taxisnet/vat/login.htm"))
        return html(QStringLiteral("Login"),
                    QStringLiteral("<input type=\"text\" id=\"c2\" onchange=\"rec('c2')\">"
                                   "<input type=\"password\" id=\"c3\">"
                                   "<input type=\"button\" value=\"OK\" name=\"ok1\" "
                                   "onclick=\"rec('click ok1 '+document.getElementById('c2').value+' '+"
                                   "document.getElementById('c3').value.length)\">"
                                   "<input type=\"button\" value=\"OK\" name=\"ok2\" onclick=\"rec('click ok2')\">"));
    if (server == kVatServer && path == QLatin1String("/taxisnet/vat/f2.htm")) return f2FormPage();
    // afm is fully decoded, while form and quiet are taken as given. e3Inputs is read when the
    // request arrives, so it must be set before the page loads.
    if (server == kPortalServer && path == QLatin1String("/webtax/incomefp/login.done"))
        return e3FormPage(query.queryItemValue(QStringLiteral("form")), query.queryItemValue(QStringLiteral("afm"), QUrl::FullyDecoded),
                          e3Inputs, query.queryItemValue(QStringLiteral("quiet")) == QLatin1String("1"));
    // Logging out clears only the VAT flag; incomeSignedIn is left as it was.
    if (server == kVatServer && path == QLatin1String("/taxisnet/vat/logout.htm")) {
        vatSignedIn = false;
        return redirect(ssoOldBase() + QStringLiteral("/mylogin/login.jsp?service=vat"));
    }
    *status = "404 Not Found";
    // Any path not matched above, on any server, gets a 404 page that still carries the rec
    // script.
    return html(QStringLiteral("404"), QString());
}

}  // namespace vlt::test

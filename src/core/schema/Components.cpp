// The table components of the data module: name, table, scope and default link.
#include "core/DataModule.h"

namespace vlt {

const QList<ComponentDef>& componentDefs() {
    static const QList<ComponentDef> defs = [] {
        QList<ComponentDef> d;
        auto add = [&](const char* comp, Scope scope, const char* table) {
            d.push_back({QString::fromLatin1(comp), scope, QString::fromLatin1(table), {}, {}, {}, {}});
        };
        add("tblUsers", Scope::Shared, "Users");
        add("tblSelectUsers", Scope::Shared, "Users");
        add("tblLog", Scope::Shared, "Log");
        add("tblEForoi", Scope::Shared, "EForoi");
        add("tblEdra", Scope::Company, "Edra");
        add("tblXrisi", Scope::Company, "Xrisi");
        add("tblMskk", Scope::Company, "Mskk");
        add("tblOristiks", Scope::Company, "Oristiks");
        add("tblParastat", Scope::Year, "Parastat");
        add("tblKin", Scope::Year, "Kiniseis");
        d.push_back({QStringLiteral("tblKin"), Scope::Year, QStringLiteral("Kiniseis"), QStringLiteral("tblParastat"),
                     {QStringLiteral("AA")}, {QStringLiteral("ParAA")}, {}});
        d.removeAt(d.size() - 2);
        return d;
    }();
    return defs;
}

}  // namespace vlt

/*
 * Reads and writes the rule text file. parse refuses a UTF-8 BOM, then Parser::collect splits the
 * text into lines, and entry stores each known key with its line number and a UTF-8 value.
 * interpret then dispatches on kind and converts the values, adding one message per unusable line
 * to reading.errors. Any error, including one from AcceptanceRule::problem, replaces the rule with
 * the per-point rule. serialize produces the same key=value format with explanatory comment lines,
 * and write hands it to AtomicFileWriter only when the rule has no problem.
 */
#include "AcceptanceRuleFile.h"

#include <charconv>
#include <cstdio>
#include <map>

#include "AtomicFileWriter.h"
#include "platform/files/NativeFile.h"
#include "platform/gbk/GbkCodec.h"

namespace {

// One stored key: its value is already trimmed and converted to UTF-8, and its line is kept for
// later messages about a bad value or a duplicate.
struct Entry {
    std::string value;  // UTF-8
    int line = 0;
};

// The only keys entry accepts; every other key is reported as unknown.
const char* const kKeys[] = {"kind", "combined", "name", "tolerance", "plus", "minus", "judged", "pass", "resample"};

// collect must run before interpret, because interpret only looks keys up in m_entries.
// reading.rule starts default-constructed, which is the per-point rule.
class Parser {
public:
    AcceptanceRuleFile::Reading reading;

    void collect(std::string_view text);
    void interpret();

private:
    void fail(int line, const std::string& message)
    {
        reading.errors.push_back(line > 0 ? "第" + std::to_string(line) + "行：" + message : message);
    }
    void entry(int line, std::string_view text);
    const Entry* find(const char* key) const;
    // Each reports a bad value on its line and leaves `out` as it was.
    void choice(const char* key, const std::vector<std::pair<const char*, int>>& options, int& out);
    void boolean(const char* key, bool& out);
    void integer(const char* key, int32_t& out);
    void percent(const char* key, int32_t& out);
    void required(const char* key, const char* what);
    void unused(const std::vector<const char*>& keys, const char* why);
    void interpretCustom();

    std::map<std::string, Entry> m_entries;
};

std::string_view trimmed(std::string_view s)
{
    // Stripping '\r' lets CRLF files, including those written by serialize, parse like LF files.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A text from the file in quotes, cut short so that a message about a
// long line stays readable.
std::string quoted(const std::string& utf8)
{
    constexpr std::size_t kShown = 60;
    if (utf8.size() <= kShown)
        return "“" + utf8 + "”";
    std::size_t end = kShown;
    // Continuation bytes of a UTF-8 sequence look like 10xxxxxx in binary. Stepping back over them
    // keeps the cut on a character start, so no half character is shown.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    return "“" + utf8.substr(0, end) + "…”";
}

void Parser::collect(std::string_view text)
{
    int line = 0;
    while (!text.empty()) {
        // A last line without '\n' gives npos, and substr then takes the rest. Blank lines are
        // still counted, so line numbers match an editor.
        const std::size_t end = text.find('\n');
        ++line;
        entry(line, trimmed(text.substr(0, end)));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

void Parser::entry(int line, std::string_view text)
{
    if (text.empty() || text.front() == '#' || text.front() == ';')
        return;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        fail(line, "应为“项目=值”，而不是" + quoted(GbkCodec::toUtf8(text)));
        return;
    }
    // The key is trimmed, so "pass = 80" is read as the key "pass". It is compared as raw bytes,
    // which is enough because every accepted key is ASCII.
    const std::string key(trimmed(text.substr(0, equals)));
    bool known = false;
    for (const char* k : kKeys)
        known = known || key == k;
    if (!known) {
        fail(line, "未知的项目" + quoted(GbkCodec::toUtf8(key)));
        return;
    }
    // The first occurrence wins and a later duplicate is reported, so a value is never silently
    // overwritten.
    if (const Entry* earlier = find(key.c_str())) {
        fail(line, "项目" + quoted(key) + "重复（第" + std::to_string(earlier->line) + "行已有）");
        return;
    }
    m_entries[key] = {GbkCodec::toUtf8(trimmed(text.substr(equals + 1))), line};
}

const Entry* Parser::find(const char* key) const
{
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

// Matching is exact and case-sensitive. The accepted words are collected as the loop goes, so the
// error message can list them all.
void Parser::choice(const char* key, const std::vector<std::pair<const char*, int>>& options, int& out)
{
    const Entry* e = find(key);
    if (!e)
        return;
    std::string names;
    for (const auto& [word, value] : options) {
        if (e->value == word) {
            out = value;
            return;
        }
        names += (names.empty() ? "" : " 或 ") + std::string(word);
    }
    fail(e->line, std::string(key) + " 应为 " + names + "，而不是" + quoted(e->value));
}

void Parser::boolean(const char* key, bool& out)
{
    // The value starts from out, so a missing key keeps the caller's current setting.
    int value = out ? 1 : 0;
    choice(key, {{"yes", 1}, {"no", 0}}, value);
    out = value != 0;
}

void Parser::integer(const char* key, int32_t& out)
{
    const Entry* e = find(key);
    if (!e)
        return;
    const std::string& v = e->value;
    int32_t value = 0;
    // The leading '+' is skipped because from_chars does not accept it. A lone "+" is not skipped
    // and fails to parse.
    const char* begin = v.data() + (v.size() > 1 && v[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, v.data() + v.size(), value);
    // The whole value must be consumed, so "10mm" or "10 " is rejected.
    if (ec != std::errc() || end != v.data() + v.size() || v.empty()) {
        fail(e->line, std::string(key) + " 应为整数（mm），而不是" + quoted(v));
        return;
    }
    out = value;
}

void Parser::percent(const char* key, int32_t& out)
{
    const Entry* e = find(key);
    if (!e)
        return;
    std::string_view v = e->value;
    // Accepts "80", "80%", "80.5" and "80.5%". Example: "80.5%" gives whole 80 and rest ".5", so
    // out becomes 805.
    if (!v.empty() && v.back() == '%')
        v.remove_suffix(1);
    int32_t whole = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), whole);
    std::string_view rest(end, std::size_t(v.data() + v.size() - end));
    int32_t tenth = 0;
    const bool decimal = rest.size() == 2 && rest[0] == '.' && rest[1] >= '0' && rest[1] <= '9';
    if (decimal)
        tenth = rest[1] - '0';
    // from_chars would parse "-5", so a leading '-' is refused explicitly. Two decimals such as
    // "80.55" leave a rest of length 3 and are rejected.
    if (ec != std::errc() || (!rest.empty() && !decimal) || v.empty() || v[0] == '-' || whole > 100) {
        fail(e->line, std::string(key) + " 应为 0 到 100 之间的百分数（至多一位小数），而不是" + quoted(e->value));
        return;
    }
    out = whole * 10 + tenth;
}

void Parser::required(const char* key, const char* what)
{
    if (!find(key))
        fail(0, std::string("缺少项目 ") + key + "（" + what + "）");
}

void Parser::unused(const std::vector<const char*>& keys, const char* why)
{
    // A key that means nothing for the chosen kind is an error instead of being ignored.
    for (const char* key : keys)
        if (const Entry* e = find(key))
            fail(e->line, std::string("项目 ") + key + " 不用于" + why);
}

void Parser::interpret()
{
    using Kind = AcceptanceRule::Kind;
    // Without a kind nothing else is read, so the only message is the missing kind.
    if (!find("kind")) {
        required("kind", "default、gb50204-2015 或 custom");
        return;
    }
    // -1 stays when the kind word is unknown, and the default case then adds nothing, because
    // choice already reported the word.
    int kind = -1;
    choice("kind", {{"default", int(Kind::PerPoint)}, {"gb50204-2015", int(Kind::Gb50204)}, {"custom", int(Kind::Custom)}},
           kind);
    switch (kind) {
    case int(Kind::PerPoint):
        unused({"combined", "name", "tolerance", "plus", "minus", "judged", "pass", "resample"}, "规则 default");
        break;
    case int(Kind::Gb50204): {
        unused({"name", "tolerance", "plus", "minus", "judged", "pass", "resample"}, "规则 gb50204-2015");
        bool combined = false;
        boolean("combined", combined);
        reading.rule = AcceptanceRule::gb50204(combined);
        break;
    }
    case int(Kind::Custom): interpretCustom(); break;
    default: break;
    }
}

void Parser::interpretCustom()
{
    using Rule = AcceptanceRule;
    // Missing required keys are reported first, and the remaining values are then still parsed, so
    // one pass collects every message.
    Rule& rule = reading.rule;
    rule.kind = Rule::Kind::Custom;
    if (const Entry* name = find("name"))
        rule.name = name->value;
    required("tolerance", "components 或 fixed");
    required("judged", "point 或 slab");
    required("pass", "合格率，%");
    int tolerance = -1;
    choice("tolerance", {{"components", int(Rule::Tolerance::Components)}, {"fixed", int(Rule::Tolerance::Fixed)}},
           tolerance);
    // A bad or missing tolerance falls back to Components here. The error already recorded makes
    // parse drop the rule anyway.
    rule.tolerance = Rule::Tolerance(tolerance < 0 ? 0 : tolerance);
    // Only a known tolerance decides whether plus and minus are required or unused. With a bad
    // tolerance neither check runs.
    if (tolerance == int(Rule::Tolerance::Fixed)) {
        required("plus", "正偏差，mm");
        required("minus", "负偏差，mm，负数");
        integer("plus", rule.plus);
        integer("minus", rule.minus);
    } else if (tolerance == int(Rule::Tolerance::Components)) {
        unused({"plus", "minus"}, "tolerance=components（偏差取自构件）");
    }
    // Missing or bad judged leaves 0, which is Point; the error is already recorded.
    int judged = 0;
    choice("judged", {{"point", int(Rule::Judged::Point)}, {"slab", int(Rule::Judged::SlabMean)}}, judged);
    rule.judged = Rule::Judged(judged);
    percent("pass", rule.passPermille);
    const Entry* resample = find("resample");
    // "resample=" with an empty value means no band, matching what serialize writes for a rule
    // without one.
    rule.resampleBand = resample && !resample->value.empty();
    if (rule.resampleBand)
        percent("resample", rule.resamplePermille);
    boolean("combined", rule.combined);
}

} // namespace

AcceptanceRuleFile::Reading AcceptanceRuleFile::parse(std::string_view gbkText)
{
    Parser parser;
    // These bytes are the UTF-8 byte order mark, so the file is refused as a whole without parsing
    // any line.
    if (gbkText.substr(0, 3) == "\xEF\xBB\xBF") {
        parser.reading.errors.push_back("文件以 UTF-8 标记开头：验收规则文件应以 GBK 编码保存");
        return parser.reading;
    }
    parser.collect(gbkText);
    parser.interpret();
    // problem() runs only on an error-free parse, so its range messages never mix with per-line
    // ones.
    if (parser.reading.ok()) {
        if (const std::string problem = parser.reading.rule.problem(); !problem.empty())
            parser.reading.errors.push_back(problem);
    }
    // Callers never see a partly read rule: any error yields the per-point rule alongside the
    // messages.
    if (!parser.reading.ok())
        parser.reading.rule = AcceptanceRule::perPoint();
    return parser.reading;
}

AcceptanceRuleFile::Reading AcceptanceRuleFile::read(const std::string& utf8Path)
{
    std::FILE* file = NativeFile::open(utf8Path, "rb");
    if (!file)
        return {AcceptanceRule::perPoint(), {"无法打开验收规则文件"}};
    // Reading one byte more than kMaxSize detects an oversized file without reading all of it.
    // Example: a 65537-byte file fills the buffer and is refused.
    std::string bytes(kMaxSize + 1, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return {AcceptanceRule::perPoint(), {"读验收规则文件失败"}};
    if (bytes.size() > kMaxSize)
        return {AcceptanceRule::perPoint(), {"文件超过 64 KB，不是验收规则文件"}};
    // A zero byte marks the file as binary, not a rule text.
    if (bytes.find('\0') != std::string::npos)
        return {AcceptanceRule::perPoint(), {"文件含有零字节，不是验收规则文本文件"}};
    return parse(bytes);
}

std::string AcceptanceRuleFile::serialize(const AcceptanceRule& rule)
{
    using Rule = AcceptanceRule;
    std::string text = "# 验收规则（GBK 文本，每行“项目=值”）\r\n"
                       "# kind: default（逐点判定，合格点率 ≥ 90%）| gb50204-2015（GB 50204-2015 附录F 板厚）| custom\r\n";
    // Every line ends in CRLF; trimmed removes the '\r' again on reading.
    const auto line = [&text](const char* key, const std::string& value) { text += key + ("=" + value) + "\r\n"; };
    switch (rule.kind) {
    case Rule::Kind::PerPoint: line("kind", "default"); break;
    case Rule::Kind::Gb50204:
        line("kind", "gb50204-2015");
        text += "# combined: yes = 两次抽样合计，不再复检\r\n";
        line("combined", rule.combined ? "yes" : "no");
        break;
    case Rule::Kind::Custom:
        line("kind", "custom");
        // The name is written even when empty. problem() has already excluded line breaks, so it
        // stays on one line.
        line("name", rule.name);
        text += "# tolerance: components（按构件允许偏差）| fixed（plus/minus，mm，minus 为负数）\r\n";
        line("tolerance", rule.tolerance == Rule::Tolerance::Fixed ? "fixed" : "components");
        if (rule.tolerance == Rule::Tolerance::Fixed) {
            line("plus", std::to_string(rule.plus));
            line("minus", std::to_string(rule.minus));
        }
        text += "# judged: point（逐点）| slab（按板的测点平均值）\r\n";
        line("judged", rule.judged == Rule::Judged::SlabMean ? "slab" : "point");
        text += "# pass: 合格率（%）；resample: 复检区间的下限（%），空 = 无复检区间\r\n";
        line("pass", Rule::percentText(rule.passPermille));
        // An empty value round-trips through interpretCustom as "no band".
        line("resample", rule.resampleBand ? Rule::percentText(rule.resamplePermille) : "");
        text += "# combined: yes = 两次抽样合计，不再复检\r\n";
        line("combined", rule.combined ? "yes" : "no");
        break;
    }
    return GbkCodec::encode(text);
}

bool AcceptanceRuleFile::write(const std::string& utf8Path, const AcceptanceRule& rule, std::string* error)
{
    // Checking problem() first means every written file reads back without errors.
    if (const std::string problem = rule.problem(); !problem.empty()) {
        if (error)
            *error = problem;
        return false;
    }
    const std::string bytes = serialize(rule);
    return AtomicFileWriter::write(
        utf8Path, [&bytes](ByteSink& sink) { return sink.write(bytes.data(), bytes.size()); }, error);
}

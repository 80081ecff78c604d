// Archives as other tools leave them: members inside folders, names given as
// their bytes ("/" between folders), written without our archiver entries so
// that any layout can be made (several members of one name among them).
#pragma once

#include "platform/lzh.h"

#include <QByteArray>

#include <archive.h>
#include <archive_entry.h>
#include <libgcab.h>

#include <filesystem>
#include <utility>
#include <vector>

using FolderMembers = std::vector<std::pair<QByteArray, QByteArray>>; // name -> bytes

// Writes `members` as an LZH, ZIP or CAB archive, chosen by the extension of
// `path` (letter case ignored). False when it cannot be written.
inline bool writeFolderArchive(const std::filesystem::path& path, const FolderMembers& members)
{
    const QByteArray ext = QByteArray::fromStdString(path.extension().native()).toUpper();
    if (ext == ".LZH") {
        std::vector<plat::LzhMember> lzh;
        for (const auto& [name, data] : members)
            lzh.push_back({name, data, 1600000000});
        return plat::writeLzhArchive(path, lzh);
    }
    if (ext == ".ZIP") {
        archive* w = archive_write_new();
        archive_write_set_format_zip(w);
        bool ok = archive_write_open_filename(w, path.c_str()) == ARCHIVE_OK;
        for (const auto& [name, data] : members) {
            if (!ok)
                break;
            archive_entry* e = archive_entry_new();
            archive_entry_copy_pathname(e, name.constData());
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_perm(e, 0644);
            archive_entry_set_size(e, data.size());
            archive_entry_set_mtime(e, 1600000000, 0);
            ok = archive_write_header(w, e) == ARCHIVE_OK
                 && archive_write_data(w, data.constData(), size_t(data.size())) == data.size();
            archive_entry_free(e);
        }
        ok = archive_write_close(w) == ARCHIVE_OK && ok;
        archive_write_free(w);
        return ok;
    }
    if (ext == ".CAB") {
        GCabCabinet* cab = gcab_cabinet_new();
        GCabFolder* folder = gcab_folder_new(GCAB_COMPRESSION_NONE);
        bool ok = true;
        for (const auto& [name, data] : members) {
            GBytes* bytes = g_bytes_new(data.constData(), gsize(data.size()));
            GCabFile* file = gcab_file_new_with_bytes(name.constData(), bytes);
            ok = ok && gcab_folder_add_file(folder, file, FALSE, nullptr, nullptr);
            g_object_unref(file);
            g_bytes_unref(bytes);
        }
        ok = ok && gcab_cabinet_add_folder(cab, folder, nullptr);
        GFile* out = g_file_new_for_path(path.c_str());
        GFileOutputStream* stream = ok ? g_file_replace(out, nullptr, FALSE, G_FILE_CREATE_NONE, nullptr, nullptr) : nullptr;
        ok = stream && gcab_cabinet_write_simple(cab, G_OUTPUT_STREAM(stream), nullptr, nullptr, nullptr, nullptr)
             && g_output_stream_close(G_OUTPUT_STREAM(stream), nullptr, nullptr);
        if (stream)
            g_object_unref(stream);
        g_object_unref(out);
        g_object_unref(folder);
        g_object_unref(cab);
        return ok;
    }
    return false;
}
